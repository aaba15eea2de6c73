#pragma once
// A linked GLSL program and its uniform locations, looked up once by name.
// A shader that fails to compile or link is a log line with GL's own message
// and leaves the program unusable (valid() false), not a crash.

#include "engine/Math.h"
#include "engine/render/opengl/GlApi.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }

    // -1 when the program has no such active uniform (GL ignores setting it).
    GLint location(const char* uniform);

    void set(const char* uniform, int value) { glUniform1i(location(uniform), value); }
    void set(const char* uniform, float value) { glUniform1f(location(uniform), value); }
    void set(const char* uniform, Vec2 value) { glUniform2f(location(uniform), value.x, value.y); }
    void set(const char* uniform, Vec3 value) { glUniform3f(location(uniform), value.x, value.y, value.z); }
    void set(const char* uniform, Vec4 value) { glUniform4f(location(uniform), value.x, value.y, value.z, value.w); }
    void set(const char* uniform, const Mat4& value);
    void set(const char* uniform, const glm::mat3& value);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
