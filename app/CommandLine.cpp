#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#ifndef QUELVAR_VERSION
#error "the build passes the project version as QUELVAR_VERSION"
#endif

namespace startup {
namespace {

std::string readVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string helpText() {
    return "Usage: quelvar [--help | --version]\n"
           "\n"
           "QUELVAR rates the risk of work-related disorders of the upper limbs in repetitive\n"
           "work by the OCRA checklist. One run is one assessment of one employee, entered on\n"
           "the program's screens: the employee's details, 1 to 15 tasks with a checklist each,\n"
           "and one score per arm in its Green, Yellow or Red area.\n"
           "\n"
           "Per task, actual actions = actions a minute x minutes, and reference actions =\n"
           "30 actions a minute x the force, posture, additional and recovery multipliers x\n"
           "minutes. An arm's score is the day's actual actions / the day's reference actions:\n"
           "0.75 or less is Green, 4 or more is Red, anything between is Yellow.\n"
           "\n"
           "Saving the result writes two files into the folder chosen on the Save screen, named\n"
           "after the name typed there:\n"
           "  <name> OCRA Analysis.txt   the scores, recommendations and employee details\n"
           "  <name> OCRA Analysis.mdb   the same in an SQLite 3 database\n"
           "The program writes nothing else and reads no settings.\n"
           "\n"
           "Options:\n"
           "  -h, --help      show this help and exit\n"
           "  -V, --version   show the version and exit\n"
           "\n"
           "The screens need a desktop session. Without one, start it under a virtual display:\n"
           "  xvfb-run quelvar\n";
}

// Splits the toolkit's platform list ("wayland;xcb", "offscreen:fontengine=freetype") into the
// platform names, options dropped.
std::vector<std::string_view> platformNames(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const auto end = list.find(';');
        std::string_view entry = list.substr(0, end);
        entry = entry.substr(0, entry.find(':'));
        if (!entry.empty()) names.push_back(entry);
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return names;
}

bool canReachDisplay(std::string_view platforms, bool xDisplay, bool waylandDisplay) {
    const auto names = platformNames(platforms);
    if (names.empty()) return xDisplay || waylandDisplay;  // the toolkit tries xcb and wayland
    for (const auto name : names) {
        if (name == "xcb") {
            if (xDisplay) return true;
        } else if (name.substr(0, 7) == "wayland") {
            if (waylandDisplay) return true;
        } else {
            return true;  // offscreen, minimal, vnc, eglfs, linuxfb ...: no display needed
        }
    }
    return false;
}

}  // namespace

DisplayEnvironment DisplayEnvironment::fromProcess() {
    return {readVariable("DISPLAY"), readVariable("WAYLAND_DISPLAY"),
            readVariable("QT_QPA_PLATFORM")};
}

std::string programVersion() {
    return QUELVAR_VERSION;
}

StartDecision decideStart(int argc, const char* const* argv, const DisplayEnvironment& env) {
    std::string platforms = env.qpaPlatform;
    bool xDisplay = !env.display.empty();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return {true, 0, helpText(), {}};
        if (arg == "--version" || arg == "-V") {
            return {true, 0, "QUELVAR " + programVersion() + "\n", {}};
        }
        // The toolkit's own options that choose where the screens go; it reads them itself.
        const bool hasValue = i + 1 < argc;
        if ((arg == "-platform" || arg == "--platform") && hasValue) platforms = argv[i + 1];
        if ((arg == "-display" || arg == "--display") && hasValue && argv[i + 1][0] != '\0') {
            xDisplay = true;
        }
    }
    if (canReachDisplay(platforms, xDisplay, !env.waylandDisplay.empty())) return {};
    const std::string name = argc > 0 && argv[0] != nullptr && argv[0][0] != '\0'
                                 ? std::string(argv[0])
                                 : std::string("quelvar");
    return {true,
            1,
            {},
            "quelvar: no display found; start it from a desktop session, or without one under a "
            "virtual display: xvfb-run " +
                name + "\n"};
}

int finishEarly(const StartDecision& decision) {
    std::fputs(decision.out.c_str(), stdout);
    std::fputs(decision.err.c_str(), stderr);
    std::fflush(stdout);
    return decision.exitCode;
}

}  // namespace startup
