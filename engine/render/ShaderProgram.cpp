/*
 * Turns a vertex and a fragment body into one linked GL program and sets its uniforms by name. The
 * constructor does all the building, so a GL context must be current by then, and any failure
 * leaves the program id at 0. The setters share a cache of uniform locations and write to
 * whichever program GL has in use, so Use() comes before Set().
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/platform/GL.h"

namespace engine {

std::string ShaderProgram::WithHeader(std::string_view body, GlslDialect dialect) {
    std::string source =
        dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
    source += "precision highp float;\nprecision highp int;\n";
    source += body;
    return source;
}

ShaderProgram::ShaderProgram(std::string name, std::string_view vertexBody,
                             std::string_view fragmentBody, GlslDialect dialect)
    : name_(std::move(name)) {
    // Both stages compile before either result is checked, so one run logs the errors of both.
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, dialect);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, dialect);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint linked = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked) {
            char message[1024] = {};
            glGetProgramInfoLog(program_, sizeof message, nullptr, message);
            Log::Error("ShaderProgram ", name_, ": link failed: ", message);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // GL keeps an attached shader until its program goes, so deleting here only gives up our
    // handle.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

unsigned ShaderProgram::Compile(unsigned stage, std::string_view body, GlslDialect dialect) {
    const std::string source = WithHeader(body, dialect);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Error("ShaderProgram ", name_, ": ", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
               " shader does not compile: ", message);
    glDeleteShader(shader);
    return 0;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// A name the linked program lacks is cached as -1 too, and GL silently ignores writes to -1. A
// uniform dropped by a define can therefore still be set.
int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it == locations_.end())
        it = locations_.emplace(uniform, glGetUniformLocation(program_, uniform)).first;
    return it->second;
}

void ShaderProgram::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, Vec2 value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, Vec3 value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, Vec4 value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const Mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
// The bare array name gives the location of element 0, and the count fills the elements after it.
void ShaderProgram::Set(const char* uniform, const std::vector<Vec2>& values) {
    glUniform2fv(Location(uniform), static_cast<GLsizei>(values.size()),
                 glm::value_ptr(values.front()));
}

}  // namespace engine
