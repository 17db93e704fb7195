/*
 * Takes the two folders from the command line, packs the one into the other and prints each
 * problem to standard error. The exit code is a failure as soon as there is one problem.
 */
#include "Packer.h"
#include "platform/scene/FrameLoop.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    std::string contentFolder;
    std::string outFolder;
    CLI::App command("Builds a content folder into the application archive.", "veldrane-pack");
    command.add_option("CONTENT_DIR", contentFolder, "The folder with pack.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    command.add_option("OUT_DIR", outFolder, "Where the archive goes")->required();
    CLI11_PARSE(command, argc, argv);

    const std::vector<std::string> problems = veldrane::packer::Pack(contentFolder, outFolder);
    // The problems are plain strings by now, so they can be printed after the shutdown.
    veldrane::FrameLoop::Shutdown();
    for (const std::string& problem : problems) std::cerr << "error: " << problem << '\n';
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
