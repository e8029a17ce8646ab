/*
 * Copies the input into a string and runs the remote settings' JSON parser.
 */
#include <cstdint>
#include <string>

#include "ads_remote/RemoteSettingController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RemoteSettingController::ParseJson(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
