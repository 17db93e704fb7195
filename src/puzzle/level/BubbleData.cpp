/*
 * Turns the text of a level package into records and back. Each Describe ties a JSON key to a
 * member, and reading and writing both go through these ties, so a changed key no longer matches
 * files already written. PackageFile exists only here, as the outer object around the list of
 * levels.
 */
#include "puzzle/level/BubbleData.h"

#include "platform/core/JsonRecord.h"

namespace veldrane::BubbleData {
namespace {

struct PackageFile {
    static void Describe(Type<PackageFile>& type) { type.Field("target", &PackageFile::target); }

    std::vector<LEVEL> target;
};

}  // namespace

void Bubble::Describe(Type<Bubble>& type) {
    type.Field("x", &Bubble::x).Field("y", &Bubble::y).Field("c", &Bubble::c).Field("t", &Bubble::t);
}

void BoardCondition::Describe(Type<BoardCondition>& type) {
    type.Field("color", &BoardCondition::color)
        .Field("startColor", &BoardCondition::startColor)
        .Field("starScore", &BoardCondition::starScore)
        .Field("moveCount", &BoardCondition::moveCount);
}

void LEVEL::Describe(Type<LEVEL>& type) {
    type.Field("key", &LEVEL::key)
        .Field("num", &LEVEL::num)
        .Field("isSpinner", &LEVEL::isSpinner)
        .Field("rubberDuckCount", &LEVEL::rubberDuckCount)
        .Field("bubbles", &LEVEL::bubbles)
        .Field("covers", &LEVEL::covers)
        .Field("creators", &LEVEL::creators)
        .Field("boardCondition", &LEVEL::boardCondition);
}

std::vector<LEVEL> Json::Deserialize(std::string_view text) { return FromJson<PackageFile>(text).target; }

// Takes the levels by value and moves them into the wrapper, so a caller that passes a temporary
// pays for no copy.
std::string Json::Serialize(std::vector<LEVEL> levels, JsonStyle style) {
    return ToJson(PackageFile{std::move(levels)}, style);
}

}  // namespace veldrane::BubbleData
