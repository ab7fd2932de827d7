#pragma once
// The Qt application that drawing benchmarks need, made once, on the offscreen platform unless
// QT_QPA_PLATFORM names another.
#include <QGuiApplication>
#include <memory>

namespace molstruct::bench {

inline void EnsureApplication() {
    static std::unique_ptr<QGuiApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "molstruct_bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

}  // namespace molstruct::bench
