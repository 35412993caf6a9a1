// The application object the widget targets need, made once for the whole run, offscreen.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace quenra::fuzz {

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
}

}  // namespace quenra::fuzz
