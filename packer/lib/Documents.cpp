/*
 * Reads a JSON document and expands it: placeholders are filled from vars, then each "extends" is
 * replaced by the named template with the object's own values laid over it. Read handles a file
 * and Resolve an object, and they call each other for templates within templates. Both rely on the
 * stack of open files, which reveals loops and tells where a template's name is looked up.
 */
#include "Documents.h"

#include "Placeholders.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace veldrane::packer {
namespace {

namespace fs = std::filesystem;

// Removes what it returns, so keys that only steer the expansion do not end up in the result.
Json Take(Json& object, const std::string& key, Json otherwise) {
    if (!object.contains(key)) return otherwise;
    Json value = std::move(object[key]);
    object.erase(key);
    return value;
}

void Overlay(Json& base, Json own) {
    // Only inherited children are matched by name. With A and B in the base and A, C, C in the
    // object, A is merged and both Cs are added, which makes four.
    const size_t inherited = base.contains("children") ? base["children"].size() : 0;
    for (Json& child : Take(own, "children", Json::array())) {
        Json& children = base.emplace("children", Json::array()).first.value();
        // Worked out anew for each child, because adding one can move the array.
        const auto end = children.begin() + static_cast<ptrdiff_t>(inherited);
        const auto namesake =
            std::find_if(children.begin(), end, [&](Json& other) { return other["name"] == child["name"]; });
        if (namesake == end) {
            children.push_back(std::move(child));
        } else {
            Overlay(*namesake, std::move(child));
        }
    }
    // The children had to be taken out before this, as a merge patch replaces arrays whole. It
    // also drops a key of the base where the object gives null.
    base.merge_patch(own);
}

class DocumentReader {
public:
    DocumentReader(std::string_view suffix, const std::vector<std::string>& roots) : mSuffix(suffix), mRoots(roots) {}

    Json Read(const std::string& file, const Json& givenVars) {
        // The stack holds the files from the first document down to the current one, so two files
        // may use the same template, but none may lead back to itself.
        if (std::ranges::find(mOpen, file) != mOpen.end()) Fail("{} extends itself", file);
        mOpen.push_back(file);

        Json document = ParseJson(Files::Read(file));
        Json vars = Take(document, "vars", Json::object());
        // The document's vars are defaults, and given ones replace them before any are filled in,
        // so a default that mentions another var sees the given value.
        vars.update(givenVars);
        vars = FillJson(vars, vars);
        document = Resolve(FillJson(document, vars), vars);

        mOpen.pop_back();
        return document;
    }

private:
    Json Resolve(Json object, const Json& vars) {
        if (object.contains("children")) {
            for (Json& child : object["children"]) {
                // The loader looks for the paths of the extended template under a scope first.
                if (child.contains("extends")) child["scope"] = true;
                // A child hands its template only its own vars, not those of the object around it.
                const Json childVars = Take(child, "vars", Json::object());
                child = Resolve(std::move(child), childVars);
            }
        }
        if (!object.contains("extends")) return object;

        const auto name = Take(object, "extends", {}).get<std::string>();
        Json base;
        try {
            base = Read(Locate(name), vars);
        } catch (const ClientException& error) {
            Fail("in {}: {}", name, error.what());
        }
        // The template's name must not pass to an object that has none.
        base.erase("name");
        Overlay(base, std::move(object));
        return base;
    }

    // Beside the file that names it, or from a container's folder.
    std::string Locate(const std::string& name) const {
        // Container folders are tried first, and the one beside the asking file last.
        std::vector<std::string> folders = mRoots;
        folders.push_back(fs::path(mOpen.back()).parent_path());
        for (const std::string& folder : folders) {
            // Normalised because Read compares paths as text, and one reached through ".." must
            // still match.
            std::string file = fs::path(fmt::format("{}/{}{}", folder, name, mSuffix)).lexically_normal();
            if (Files::Exists(file)) return file;
        }
        Fail("there is no such {} file", mSuffix);
    }

    std::string_view mSuffix;
    const std::vector<std::string>& mRoots;
    std::vector<std::string> mOpen;
};

}  // namespace

Json ReadDocument(const std::string& file, std::string_view suffix, const std::vector<std::string>& roots) {
    return DocumentReader(suffix, roots).Read(file, Json::object());
}

}  // namespace veldrane::packer
