#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "render/ShaderLibrary.h"
#include "render/ShaderProgram.h"

namespace sky {
namespace {

// Phones run GL ES 3.0: every built-in body must also compile as GLSL ES 3.00.
TEST(ShaderEs, BuiltInShadersCompileAsGlslEs300) {
    test::GlTestContext ctx(64, 64, /*gles=*/true);
    SKY_REQUIRE_GL(ctx);
    for (const std::string& name : ShaderLibrary::names()) {
        const ShaderSource* src = ShaderLibrary::Find(name);
        std::string error;
        auto prog = ShaderProgram::Compile(name, src->vertex, src->fragment, true, &error);
        EXPECT_NE(prog, nullptr) << error;
    }
}

TEST(ShaderEs, CompileErrorNamesTheShaderAndStage) {
    test::GlTestContext ctx(64, 64);
    SKY_REQUIRE_GL(ctx);
    std::string error;
    auto prog = ShaderProgram::Compile("Broken", "void main() { gl_Position = vec4(0.0); }", "void main() { nope; }", false, &error);
    EXPECT_EQ(prog, nullptr);
    EXPECT_NE(error.find("\"Broken\""), std::string::npos) << error;
    EXPECT_NE(error.find("fragment"), std::string::npos) << error;
}

}  // namespace
}  // namespace sky
