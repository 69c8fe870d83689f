#pragma once
// A linked GL program from vertex and fragment sources.
#include <string>

namespace bb {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with `error()` holding the compiler's or linker's message.
  bool Build(const char* vertexSource, const char* fragmentSource);
  // Frees the program; must run while its context is current (the destructor only forgets it).
  void Release();
  void Use() const;
  int Uniform(const char* name) const;
  unsigned id() const { return program_; }
  const std::string& error() const { return error_; }

 private:
  unsigned program_ = 0;
  std::string error_;
};

}  // namespace bb
