// Entry point of the widget tests: the program's own application object, offscreen unless a
// display is asked for.  On Windows they run on the system's own platform plugin, the one the
// program links, in whatever desktop the session has (a virtual X display under Wine).
#include <gtest/gtest.h>

#include "windows/Forms.h"
#include "platform/ReadFile.h"

int main(int argc, char** argv) {
#ifndef _WIN32
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    ::testing::InitGoogleTest(&argc, argv);
    // Files are opened as the program opens them.
    quenra::platform::UseRegularFileOpener();
    // The application sees only the program name: a test argument must never look like a file
    // to open at start-up.
    int appArgc = 1;
    quenra::TApplication app(appArgc, argv);
    return RUN_ALL_TESTS();
}
