#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

namespace sky {

// A linked GL program. Sources are bodies without a #version line; the prefix for desktop
// GL 3.3 core or GL ES 3.00 is added here so one body serves both.
class ShaderProgram {
public:
    static std::unique_ptr<ShaderProgram> Compile(std::string name, std::string_view vertexBody,
                                                  std::string_view fragmentBody, bool gles, std::string* error);
    static std::string Prefix(bool gles);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    const std::string& name() const { return name_; }
    unsigned id() const { return id_; }
    void Use() const;
    // -1 when the program has no such uniform; cached per name.
    int Location(std::string_view uniform);
    void Set(std::string_view uniform, float v);
    void Set(std::string_view uniform, int v);
    void Set(std::string_view uniform, const glm::vec2& v);
    void Set(std::string_view uniform, const glm::vec3& v);
    void Set(std::string_view uniform, const glm::vec4& v);
    void Set(std::string_view uniform, const glm::mat4& v);

    // Which ShaderGlobals version this program last received.
    unsigned globalsVersion = 0;

private:
    ShaderProgram() = default;
    std::string name_;
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace sky
