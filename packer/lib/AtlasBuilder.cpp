/*
 * Turns a folder of SVG files, with an optional atlas.json, into one texture and the JSON that
 * describes it. The pieces are listed first, then drawn in parallel, and only then laid out,
 * because the layout needs the size of each image. The layout writes its positions into the
 * pieces, and both the painting and the JSON read them from there.
 */
#include "AtlasBuilder.h"

#include "Parallel.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"

#include <nlohmann/json.hpp>

#include <map>

namespace veldrane::packer {
namespace {

// Each sprite's outermost pixels are repeated this far around it, so that filtering never reaches a neighbour.
constexpr int kMargin = 1;
constexpr int kNarrowest = 64;
constexpr int kWidest = 4096;

struct Piece {
    std::string name;
    Json settings;
    Image image;
    // From the top left, without the margin.
    int x = 0, y = 0;
};

std::vector<Piece> ListPieces(const std::string& folder, const Json& settings) {
    // Sorted by name, so the order of the pieces does not depend on the order in which the folder
    // is listed.
    std::map<std::string, Json> byName;
    for (const FileEntry& file : Files::List(folder)) {
        if (file.name.ends_with(".svg") && !file.name.starts_with('_')) {
            byName[file.name.substr(0, file.name.rfind('.'))] = {{"from", file.name}};
        }
    }
    const Json listed = settings.value("sprites", Json::object());
    // A listed sprite changes the entry of the SVG with its name or makes a new one. With a "from"
    // of its own, several sprites can be drawn from one SVG, each with other vars.
    for (const auto& sprite : listed.items()) byName[sprite.key()].update(sprite.value());

    std::vector<Piece> pieces;
    for (auto& [name, own] : byName) {
        if (!own.contains("from")) Fail("the sprite {} has neither an SVG of its name nor a \"from\"", name);
        pieces.push_back({name, std::move(own)});
    }
    if (pieces.empty()) Fail("it has no sprites");
    return pieces;
}

// In rows, tallest first. Gives the height used; one beyond any limit when a piece is too wide.
int PlaceInRows(const std::vector<Piece*>& tallestFirst, int width) {
    int x = 0, top = 0, bottom = 0;
    for (Piece* piece : tallestFirst) {
        const int needed = piece->image.Width() + 2 * kMargin;
        // The result, 4097, is more than any width that LayOut tries, so it goes on to the next
        // one.
        if (needed > width) return kWidest + 1;
        // A row may be filled exactly: at width 64, two pieces 30 wide need 32 each and share a
        // row, and a third starts the next one.
        if (x + needed > width) {
            x = 0;
            top = bottom;
        }
        piece->x = x + kMargin;
        piece->y = top + kMargin;
        x += needed;
        bottom = std::max(bottom, top + piece->image.Height() + 2 * kMargin);
    }
    return bottom;
}

// On the narrowest texture that is no taller than wide.
Image LayOut(std::vector<Piece>& pieces) {
    std::vector<Piece*> order;
    order.reserve(pieces.size());
    for (Piece& piece : pieces) order.push_back(&piece);
    // Pieces of equal height are ordered by address, which within one vector is their order by
    // name, so the same input gives the same layout. The vector must not grow while these pointers
    // are in use.
    std::ranges::sort(order, {}, [](const Piece* piece) { return std::pair(-piece->image.Height(), piece); });
    // Widths double from 64 to 4096, and each try places all the pieces anew. The height is not
    // rounded up: pieces that use 40 rows at width 64 give a texture of 64 by 40.
    for (int width = kNarrowest; width <= kWidest; width *= 2) {
        if (const int height = PlaceInRows(order, width); height <= width) return {width, height};
    }
    Fail("its sprites do not fit a texture of {0}x{0}", kWidest);
}

void Paint(Image& texture, const Piece& piece) {
    // The layout counts y from the top, while the paste position counts from the bottom: in a
    // texture 64 high, a piece 20 high at y = 1 goes to 64 - 1 - 20 = 43.
    const int bottom = texture.Height() - piece.y - piece.image.Height();
    // Zero comes last in both loops, so the unshifted image is the last of the nine pastes and
    // lies over the shifted ones.
    for (const int dy : {-kMargin, kMargin, 0}) {
        for (const int dx : {-kMargin, kMargin, 0}) texture.Paste(piece.x + dx, bottom + dy, piece.image);
    }
}

}  // namespace

BuiltAtlas BuildAtlas(const std::string& folder, const std::string& textureName, const Rasteriser& rasteriser) {
    const std::string settingsFile = folder + "/atlas.json";
    const Json settings = Files::Exists(settingsFile) ? ParseJson(Files::Read(settingsFile)) : Json::object();

    std::vector<Piece> pieces = ListPieces(folder, settings);
    // Each call writes to its own piece only, and the vector keeps its size meanwhile, so the
    // calls share nothing that changes.
    ForEachInParallel(pieces.size(), [&](size_t index) {
        Piece& piece = pieces[index];
        piece.image = rasteriser.Draw(folder + "/" + piece.settings["from"].get<std::string>(),
                                      piece.settings.value("vars", Json::object()));
    });

    Image texture = LayOut(pieces);
    Json sprites = Json::array();
    for (const Piece& piece : pieces) {
        Paint(texture, piece);
        Json& sprite = sprites.emplace_back(Json{{"name", piece.name},
                                                 {"x", piece.x},
                                                 {"y", piece.y},
                                                 {"width", piece.image.Width()},
                                                 {"height", piece.image.Height()}});
        if (piece.settings.contains("border")) sprite["border"] = piece.settings["border"];
    }
    const Json atlas{
        {"type", "Atlas"}, {"texture", textureName}, {"lazy", settings.value("lazy", false)}, {"sprites", sprites}};
    return {JsonText(atlas), std::move(texture)};
}

}  // namespace veldrane::packer
