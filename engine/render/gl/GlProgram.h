#pragma once
// One linked GL shader program and the uniforms it declares, looked up by name once at link
// time so that setting them per draw is a short scan, never a string search in the driver.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `prelude` is the platform's version line; the sources hold no #version. On failure logs
    // the compiler's message under `name` and answers false.
    bool Build(std::string_view name, std::string_view prelude, std::string_view vertex,
               std::string_view fragment);
    bool IsValid() const { return _program != 0; }
    void Use() const;
    // Drops the GL names without calling GL (the context is already gone).
    void Forget() { _program = 0; }

    // -1 when the program has no such uniform (or the compiler removed it).
    int Location(std::string_view name) const;

    void Set(int location, float value) const;
    void Set(int location, glm::vec2 value) const;
    void Set(int location, glm::vec3 value) const;
    void Set(int location, glm::vec4 value) const;
    void Set(int location, const glm::mat3& value) const;
    void Set(int location, const glm::mat4& value) const;
    void SetInt(int location, int value) const;
    // As many components as the uniform's own type has (float to vec4).
    void SetVectorByType(std::string_view name, glm::vec4 value) const;

private:
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;
    };
    void Release();

    unsigned _program = 0;
    std::vector<Uniform> _uniforms;
};

}  // namespace engine::gl
