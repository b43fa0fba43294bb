/*
 * Compiles a vertex and a fragment stage, links them and records the active uniforms with their
 * locations and types. Build fills that list, Location searches it, and the setters write through
 * the location it returned. The setters act on whichever program is in use, so Use has to come
 * first. A location below zero is skipped, which lets a caller set a value that this program does
 * not declare.
 */
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Console.h"

namespace engine::gl {

namespace {

// Gives the caller a shader to delete, or 0 once the error is logged and the failed shader has
// been deleted.
GLuint Compile(GLenum stage, std::string_view name, std::string_view prelude,
               std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the two strings into one source. The prelude goes first because a #version line
    // must come before any other code, and the explicit lengths are needed because a string_view
    // need not end in a null.
    const GLchar* parts[] = {prelude.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(prelude.size()), static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one byte, so the buffer has room for a terminator even when the driver reports
        // no log. The c_str() below cuts the text at the first null.
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Console::Error(fmt::format("Shader '{}' ({}) does not compile: {}", name,
                                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str()));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    if (_program != 0) {
        glDeleteProgram(_program);
        _program = 0;
    }
    // Locations belong to the program that was just deleted and mean nothing in the next one.
    _uniforms.clear();
}

bool GlProgram::Build(std::string_view name, std::string_view prelude, std::string_view vertex,
                      std::string_view fragment) {
    // The old program goes before the new one is tried, so after a failed rebuild IsValid answers
    // false.
    Release();
    const GLuint vs = Compile(GL_VERTEX_SHADER, name, prelude, vertex);
    // The fragment stage is not tried after a vertex failure, so one Build logs at most one
    // compile error.
    const GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, name, prelude, fragment) : 0;
    if (vs == 0 || fs == 0) {
        if (vs != 0) {
            glDeleteShader(vs);
        }
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them when the program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Console::Error(fmt::format("Shader '{}' does not link: {}", name, log));
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char uniformName[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof uniformName, nullptr, &size,
                           &type, uniformName);
        // GL reports an array under its first element, such as "weights[0]", so that is the name
        // to look up.
        _uniforms.push_back({uniformName, glGetUniformLocation(program, uniformName), type});
    }
    return true;
}

void GlProgram::Use() const {
    glUseProgram(_program);
}

int GlProgram::Location(std::string_view name) const {
    for (const Uniform& uniform : _uniforms) {
        if (uniform.name == name) {
            return uniform.location;
        }
    }
    return -1;
}

void GlProgram::Set(int location, float value) const {
    if (location >= 0) {
        glUniform1f(location, value);
    }
}
void GlProgram::Set(int location, glm::vec2 value) const {
    if (location >= 0) {
        glUniform2fv(location, 1, glm::value_ptr(value));
    }
}
void GlProgram::Set(int location, glm::vec3 value) const {
    if (location >= 0) {
        glUniform3fv(location, 1, glm::value_ptr(value));
    }
}
void GlProgram::Set(int location, glm::vec4 value) const {
    if (location >= 0) {
        glUniform4fv(location, 1, glm::value_ptr(value));
    }
}
void GlProgram::Set(int location, const glm::mat3& value) const {
    if (location >= 0) {
        // No transpose: glm stores matrices by column, as GL expects.
        glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
    }
}
void GlProgram::Set(int location, const glm::mat4& value) const {
    if (location >= 0) {
        glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
    }
}
void GlProgram::SetInt(int location, int value) const {
    if (location >= 0) {
        glUniform1i(location, value);
    }
}

// Picks the call by the declared type because GL rejects a glUniform call that does not match it.
// With (2, 3, 0, 0), a float uniform gets 2 and a vec2 gets (2, 3). An unknown name changes
// nothing.
void GlProgram::SetVectorByType(std::string_view name, glm::vec4 value) const {
    for (const Uniform& uniform : _uniforms) {
        if (uniform.name != name) {
            continue;
        }
        switch (uniform.type) {
            case GL_FLOAT:
                glUniform1f(uniform.location, value.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2fv(uniform.location, 1, glm::value_ptr(value));
                break;
            case GL_FLOAT_VEC3:
                glUniform3fv(uniform.location, 1, glm::value_ptr(value));
                break;
            case GL_FLOAT_VEC4:
                glUniform4fv(uniform.location, 1, glm::value_ptr(value));
                break;
            default:
                break;  // not a property a material can hold
        }
        return;
    }
}

}  // namespace engine::gl
