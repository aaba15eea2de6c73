/*
 * Compiles two shader stages, links them into a program and sets uniforms by name. The constructor
 * does all the building, and any failure leaves program_ at 0, which valid() reports. The set
 * methods go through location, which remembers each answer, and act on the program GL has in use,
 * so use() must come before them.
 */
#include "engine/render/opengl/GlProgram.h"

#include "engine/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so that an empty log still reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    Log::error("Shader \"" + std::string(name) + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Both stages are compiled even if the first fails, so one run logs the errors of both.
GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex != 0 && fragment != 0) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        // Takes effect only at linking, so it has to come before it. A layout location in the
        // shader wins over these, and a name the shader lacks is ignored.
        glBindAttribLocation(program_, 0, "aPosition");
        glBindAttribLocation(program_, 1, "aNormal");
        glLinkProgram(program_);
        GLint ok = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            Log::error("Shader \"" + std::string(name) + "\" does not link: " + infoLog(program_, true));
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A shader attached to a program is only marked here, and goes when the program does.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

GLint GlProgram::location(const char* uniform) {
    if (auto found = locations_.find(uniform); found != locations_.end()) return found->second;
    // A -1 is remembered too, so a missing uniform is asked for just once.
    const GLint where = program_ != 0 ? glGetUniformLocation(program_, uniform) : -1;
    locations_.emplace(uniform, where);
    return where;
}

void GlProgram::set(const char* uniform, const Mat4& value) {
    // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::set(const char* uniform, const glm::mat3& value) {
    glUniformMatrix3fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
