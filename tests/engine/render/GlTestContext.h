#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "render/Renderer.h"
#include "render/Window.h"

namespace sky::test {

// A hidden window with a renderer, or a skip naming why there is no GL here.
struct GlTestContext {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;

    explicit GlTestContext(int width = 160, int height = 120, bool gles = false) {
        KeepDriverLoaded();
        WindowOptions o;
        o.width = width;
        o.height = height;
        o.hidden = true;
        o.vsync = false;
        o.gles = gles;
        window = Window::Create(o, &error);
        if (!window) return;
        renderer = std::make_unique<Renderer>(*window);
        if (!renderer->Init(&error)) renderer.reset();
    }
    bool ok() const { return renderer != nullptr; }

    // One window lives until exit so SDL never unloads the GL driver: the driver's own
    // leaks then carry its library name and the sanitizer suppressions can match them.
    static void KeepDriverLoaded() {
        static Window* anchor = [] {
            WindowOptions o;
            o.width = o.height = 8;
            o.hidden = true;
            std::string ignored;
            return Window::Create(o, &ignored).release();
        }();
        (void)anchor;
    }
};

#define SKY_REQUIRE_GL(ctx) \
    if (!(ctx).ok()) GTEST_SKIP() << "no GL context: " << (ctx).error

}  // namespace sky::test
