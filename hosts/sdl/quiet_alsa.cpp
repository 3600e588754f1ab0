/*
 * Replaces ALSA's error printer for the whole process with one that discards every message.
 */
#include "hosts/sdl/quiet_alsa.h"

#include <alsa/asoundlib.h>

namespace bc {
namespace {

extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAlsaMessages() { snd_lib_error_set_handler(ignoreAlsaMessage); }

}  // namespace bc
