/*
 * Boots the client, runs one Lua scenario in it and turns the outcome into the exit code.
 */
#include "drive/runner/Driver.h"
#include "platform/core/Files.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    using namespace veldrane;
    LaunchOptions options;
    uint64_t seed = 1;
    std::string scenario;
    CLI::App command("Runs a Lua scenario against the real client, with no display.", "veldrane-drive");
    options.AddTo(command);
    command.add_option("--seed", seed, "Of the game's random numbers (1)")->type_name("N");
    command.add_option("SCENARIO.lua", scenario)->required()->check(CLI::ExistingFile);
    // Returns from main on bad arguments or a request for help, before any client is made.
    CLI11_PARSE(command, argc, argv);

    test::Driver driver(options, seed);
    bool passed = true;
    try {
        driver.Boot();
        // The @ marks the chunk name as a file name in Lua's messages.
        driver.Run(Files::Read(scenario), "@" + scenario);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        passed = false;
    }
    // A logged error fails a scenario that ran to its end, unless the script already took it with
    // drive.logs, which empties this list.
    for (const auto& [level, text] : driver.logs) {
        if (level != "error") continue;
        std::cerr << "logged error: " << text << '\n';
        passed = false;
    }
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
