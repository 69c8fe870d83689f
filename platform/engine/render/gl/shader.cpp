/*
 * Compiles two stages, links them and keeps the result as one handle, which Use makes current and
 * Uniform queries. A step that fails leaves its log in error_ and deletes the objects made so far.
 */
#include "platform/engine/render/gl/shader.h"

#include <epoxy/gl.h>

namespace bb {
namespace {

GLuint Compile(GLenum kind, const char* src, std::string& error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// The context may be gone by now (the window closes first): GL calls here would abort.
ShaderProgram::~ShaderProgram() = default;

void ShaderProgram::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

bool ShaderProgram::Build(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error_);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error_);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Only marks them for deletion while attached: they go with the program, including on the failed
  // link below.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error_ = std::string("link: ") + log;
    glDeleteProgram(p);
    return false;
  }
  // Replaced only after a good link, so a failed rebuild keeps the old program. Uniform locations
  // must be looked up again afterwards.
  if (program_) glDeleteProgram(program_);
  program_ = p;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// Gives -1 for a name the linker dropped as unused; glUniform calls ignore that location.
int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace bb
