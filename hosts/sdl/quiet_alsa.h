// Without a sound card, the ALSA library prints a line for every device SDL
// tries ("ALSA lib ... cannot find card") before SDL gives up and the
// program says in one line that it plays on in silence: those lines say
// nothing more, so they are kept off the terminal.
#pragma once

namespace bc {

// Silences the ALSA library's own error messages; its errors still reach SDL.
void quietAlsaMessages();

}  // namespace bc
