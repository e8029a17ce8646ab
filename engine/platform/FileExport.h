#pragma once
#include <string>

// Hands a file of the game's to the player, somewhere they will find it: on the desktop a copy in
// their downloads folder (else their home), in the browser a download. Gives where it went (the
// copy's path, or the download's name), or why it could not; the caller words it for the player.
class FileExport {
 public:
  static bool Offer(const std::string& path, const std::string& name, std::string& where);
  // The desktop's folder for it: $BRICKLEAP_EXPORT_DIR, else ~/Downloads if there is one, else ~.
  static std::string Folder();
};
