/*
 * Turns GLSL text into a linked program and records where its uniforms live, so callers can set
 * them without asking by name. Build compiles both stages through Compile, links them and keeps
 * the program only once linking has succeeded; Use and BindBlock then work on what it kept. All of
 * it needs a current GL context, the destructor included.
 */
#include "engine/backend/sdl_gl/gl_program.h"

#include "engine/backend/sdl_gl/gl_api.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

GLuint Compile(std::string_view name, GLenum stage, const char* header, const char* body) {
    const GLuint shader = glCreateShader(stage);
    // The header goes first because GLSL wants its #version line ahead of any other code.
    const char* parts[] = {header, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Zeroed, so the text is terminated even if the driver writes nothing; a longer message is
        // cut at 1023 characters.
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        Log::Error(std::string("shader ") + std::string(name) +
                   (stage == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool GlProgram::Build(std::string_view name, const char* header, const char* vertex,
                      const char* fragment) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, header, vertex);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, header, fragment);
    // Both stages are compiled before this test, so one run logs the errors of both; deleting a
    // stage that came back 0 does nothing.
    if (vs == 0 || fs == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        Log::Error(std::string("shader ") + std::string(name) + " (link): " + message);
        glDeleteProgram(program);
        return false;
    }
    // Set only after a good link, so valid() stays false when a first Build fails.
    program_ = program;
    uniforms_.viewProjection = glGetUniformLocation(program, "uViewProjection");
    uniforms_.eye = glGetUniformLocation(program, "uEye");
    uniforms_.viewDirection = glGetUniformLocation(program, "uViewDirection");
    uniforms_.orthographic = glGetUniformLocation(program, "uOrthographic");
    uniforms_.depth = glGetUniformLocation(program, "uDepth");
    uniforms_.bones = glGetUniformLocation(program, "uBones");
    uniforms_.image = glGetUniformLocation(program, "uImage");
    uniforms_.texelSize = glGetUniformLocation(program, "uTexelSize");
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

bool GlProgram::BindBlock(const char* name, unsigned binding) const {
    const GLuint block = glGetUniformBlockIndex(program_, name);
    if (block == GL_INVALID_INDEX) {
        return false;
    }
    glUniformBlockBinding(program_, block, binding);
    return true;
}

}  // namespace engine
