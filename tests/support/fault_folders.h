#pragma once
// Folders that refuse writes, for store tests: read-only (a read-only bind
// mount when running as root, else file modes) and full (a tiny tmpfs where
// mounting is allowed). Each says when the machine cannot make it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bbtest {

inline bool Shell(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }

// Makes `dir` read-only until destroyed (or Undo).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    if (::geteuid() != 0) {
      ok_ = ::chmod(dir_.c_str(), 0555) == 0;
      return;
    }
    mounted_ = Shell("mount --bind '" + dir_.string() + "' '" + dir_.string() + "'");
    ok_ = mounted_ && Shell("mount -o remount,ro,bind '" + dir_.string() + "'");
  }
  ~ReadOnlyFolder() { Undo(); }
  bool ok() const { return ok_; }
  void Undo() {
    if (mounted_)
      Shell("umount -l '" + dir_.string() + "'");  // lazy: open files may still hold it
    else if (ok_)
      ::chmod(dir_.c_str(), 0755);
    mounted_ = ok_ = false;
  }

 private:
  std::filesystem::path dir_;
  bool ok_ = false, mounted_ = false;
};

// A tmpfs of `kiB` kilobytes at `dir` until destroyed.
class SmallDisk {
 public:
  SmallDisk(std::filesystem::path dir, int kiB) : dir_(std::move(dir)) {
    std::filesystem::create_directories(dir_);
    ok_ = Shell("mount -t tmpfs -o size=" + std::to_string(kiB) + "k tmpfs '" + dir_.string() + "'");
  }
  ~SmallDisk() {
    if (ok_) Shell("umount -l '" + dir_.string() + "'");
  }
  bool ok() const { return ok_; }

 private:
  std::filesystem::path dir_;
  bool ok_ = false;
};

}  // namespace bbtest
