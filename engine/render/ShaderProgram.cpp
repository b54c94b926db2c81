/*
 * Compiles two GLSL bodies into one linked GL program and sets its uniforms by name. Compile adds
 * the version prefix, builds both stages and links them; it returns an object only when each step
 * succeeded, otherwise null with the driver's log in error. The setters look locations up in a
 * per-program cache and write to whichever program is bound, so Use must come before Set.
 * Compiling, setting and destroying need a current GL context.
 */
#include "render/ShaderProgram.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "render/Gl.h"

namespace sky {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint len = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // At least one zero-filled byte, so a reported length of 0 still yields an empty, terminated
    // string.
    std::vector<char> text(static_cast<size_t>(std::max(len, 1)));
    if (program) glGetProgramInfoLog(object, len, nullptr, text.data());
    else glGetShaderInfoLog(object, len, nullptr, text.data());
    return std::string(text.data());
}

GLuint CompileStage(GLenum stage, const std::string& source, std::string* error) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error) *error = (stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::string ShaderProgram::Prefix(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

std::unique_ptr<ShaderProgram> ShaderProgram::Compile(std::string name, std::string_view vs, std::string_view fs,
                                                      bool gles, std::string* error) {
    std::string stageError;
    std::string prefix = Prefix(gles);
    GLuint v = CompileStage(GL_VERTEX_SHADER, prefix + std::string(vs), &stageError);
    // Skipped once the vertex stage has failed, so stageError keeps the first message and only v
    // can need deleting below.
    GLuint f = v ? CompileStage(GL_FRAGMENT_SHADER, prefix + std::string(fs), &stageError) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (error) *error = "shader \"" + name + "\": " + stageError;
        return nullptr;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only flags attached shaders for deletion and frees them along with the program, so this
    // serves the failed link as well.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = "shader \"" + name + "\": link: " + InfoLog(p, true);
        glDeleteProgram(p);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<ShaderProgram> prog(new ShaderProgram());
    prog->name_ = std::move(name);
    prog->id_ = p;
    return prog;
}

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

void ShaderProgram::Use() const { glUseProgram(id_); }

// Misses are cached too: -1 is stored, so an absent uniform costs one GL query and map lookups
// after that.
int ShaderProgram::Location(std::string_view uniform) {
    auto it = locations_.find(std::string(uniform));
    if (it != locations_.end()) return it->second;
    std::string key(uniform);
    int loc = glGetUniformLocation(id_, key.c_str());
    locations_.emplace(std::move(key), loc);
    return loc;
}

// A location of -1 is skipped, so callers may set uniforms this program lacks or that the GLSL
// compiler dropped as unused.
void ShaderProgram::Set(std::string_view u, float v) { if (int l = Location(u); l >= 0) glUniform1f(l, v); }
void ShaderProgram::Set(std::string_view u, int v) { if (int l = Location(u); l >= 0) glUniform1i(l, v); }
void ShaderProgram::Set(std::string_view u, const glm::vec2& v) { if (int l = Location(u); l >= 0) glUniform2fv(l, 1, glm::value_ptr(v)); }
void ShaderProgram::Set(std::string_view u, const glm::vec3& v) { if (int l = Location(u); l >= 0) glUniform3fv(l, 1, glm::value_ptr(v)); }
void ShaderProgram::Set(std::string_view u, const glm::vec4& v) { if (int l = Location(u); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v)); }
void ShaderProgram::Set(std::string_view u, const glm::mat4& v) {
    // GL_FALSE means no transpose: glm stores matrices column by column, as GL expects.
    if (int l = Location(u); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace sky
