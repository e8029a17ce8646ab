/*
 * Hands a copy of a finished file to the player, as a browser download made from its bytes or as a
 * copy in a desktop folder under a name not yet taken. `where` is written on success and on
 * failure alike, so the return value tells how to read it.
 */
#include "engine/platform/FileExport.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fs = std::filesystem;

std::string FileExport::Folder() {
  // An empty variable counts as unset. A set one is not tested here, so a folder that does not
  // exist shows up as a failed copy in Offer.
  if (const char* dir = std::getenv("BRICKLEAP_EXPORT_DIR"); dir && *dir) return dir;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return "";
  std::error_code ec;
  const fs::path downloads = fs::path(home) / "Downloads";
  return fs::is_directory(downloads, ec) ? downloads.string() : std::string(home);
}

bool FileExport::Offer(const std::string& path, const std::string& name, std::string& where) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    where = "there is no file " + path;
    return false;
  }
#ifdef __EMSCRIPTEN__
  // JavaScript: kept as written.
  // clang-format off
  const int ok = EM_ASM_INT({
    try {
      const data = FS.readFile(UTF8ToString($0));
      const url = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = UTF8ToString($1);
      document.body.appendChild(a);
      a.click();
      a.remove();
      // The browser may still be reading the blob after click() returns, so its URL is released
      // later.
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
      if (Module.fileOffered) Module.fileOffered(UTF8ToString($1), data);
      return 1;
    } catch (e) {
      return 0;
    }
  }, path.c_str(), name.c_str());
  // clang-format on
  where = ok ? name : "the browser refused the download";
  return ok != 0;
#else
  const std::string folder = Folder();
  if (folder.empty()) {
    where = "no folder to put it in (no home folder)";
    return false;
  }
  // Never over a file the player already has: a number goes on until the name is free.
  fs::path target = fs::path(folder) / name;
  // Taken from the first name, so numbers do not pile up: run.rec, run-2.rec, run-3.rec.
  const fs::path stem = target.stem(), extension = target.extension();
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n)
    target = fs::path(folder) / (stem.string() + "-" + std::to_string(n) + extension.string());
  // copy_file does not overwrite by default, so if even the name with 999 is taken the copy fails
  // and that file stays.
  if (!fs::copy_file(path, target, ec)) {
    where = "cannot write " + target.string() + ": " + ec.message();
    return false;
  }
  where = target.string();
  return true;
#endif
}
