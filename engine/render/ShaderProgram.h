#pragma once
// A linked GLSL program. Sources are bodies without a #version line: the program adds the
// desktop (330 core) or mobile (300 es) header, so one body serves both.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class GlslDialect { Desktop330, Es300 };

class ShaderProgram {
public:
    // Compiles and links; on failure logs `name` with the compiler's message and stays invalid.
    ShaderProgram(std::string name, std::string_view vertexBody, std::string_view fragmentBody,
                  GlslDialect dialect = GlslDialect::Desktop330);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Valid() const { return program_ != 0; }
    void Use() const;
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, Vec2 value);
    void Set(const char* uniform, Vec3 value);
    void Set(const char* uniform, Vec4 value);
    void Set(const char* uniform, const Mat4& value);
    void Set(const char* uniform, const std::vector<Vec2>& values);

    static std::string WithHeader(std::string_view body, GlslDialect dialect);

private:
    int Location(const char* uniform);
    unsigned Compile(unsigned stage, std::string_view body, GlslDialect dialect);

    std::string name_;
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
