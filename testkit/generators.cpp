/*
 * Builds test data of an exact size from a seed. Each generator makes its own Rng, and the text
 * and binary ones append whole lines or records until the size is reached, then cut off the
 * excess. The bytes depend on the order and number of draws, so adding, removing or swapping a
 * call to the Rng changes the output for every seed.
 */
#include "generators.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::kit {
namespace {

// Message files repeat whole phrases rather than single words. The first
// eight are short names and messages, the last eight long descriptions.
constexpr std::array<std::string_view, 16> kPhrases = {
    "Strength",
    "Perception",
    "Endurance",
    "Luck",
    "Small Guns",
    "You see nothing special.",
    "You gain %d experience points.",
    "Hello, stranger. What do you want?",
    "Raw physical strength. A high Strength is good for physical characters. Modifies: Hit Points, Melee Damage, and "
    "Carry Weight.",
    "The ability to see, hear, taste and notice unusual things. A high Perception is important for a sharpshooter.",
    "Stamina and physical toughness. A character with a high Endurance will survive where others may not.",
    "Fate. Karma. An extremely high or low Luck will affect the character - somehow. Events and situations will be "
    "changed by how lucky you are.",
    "The use, care and general knowledge of small firearms - pistols, SMGs and rifles.",
    "A leather jacket. It offers some protection against the elements and the occasional knife.",
    "The water chip is broken. Without a new one the Vault will run dry in a hundred and fifty days.",
    "I don't have time for this. Come back when you have something worth my while, and bring the caps you owe me.",
};

// Distance in lines between a line and the earlier one it repeats.
constexpr size_t kEcho = 7;

// Writes decimal digits as text, unlike PutU32, which writes four raw bytes.
void PutNumber(Bytes& out, uint32_t n) { PutText(out, std::to_string(n)); }

}  // namespace

uint64_t Rng::Next() {
  // The state only steps by an odd constant, modulo 2^64, so it visits every value before
  // repeating and seed 0 works like the rest. The lines below scramble a copy and leave the state
  // alone.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Bytes TextLikeData(size_t size, uint64_t seed) {
  Rng rng(seed);
  Bytes out;
  // The extra room takes the last line, which may run past `size`, without a reallocation.
  out.reserve(size + 256);
  std::vector<uint32_t> lines;  // phrase of every line so far
  uint32_t number = 100;
  while (out.size() < size) {
    if (rng.Below(50) == 0) {
      PutText(out, "# ");
      PutText(out, kPhrases[rng.Below(kPhrases.size())]);
      PutText(out, "\r\n");
      // Goes to the next multiple of 100, so 137 becomes 200, and 200 becomes 300.
      number = (number / 100 + 1) * 100;  // a new section of numbers
      continue;
    }
    // Most lines say again what a line a little earlier said.
    uint32_t phrase = rng.Below(kPhrases.size());
    // Setting bit 3 moves 0-7 to 8-15 and leaves the rest: 3 becomes 11.
    if (rng.Below(4) != 0) phrase |= 8;  // mostly a long one
    // The size check comes first, so the first seven lines neither read before the start nor use
    // up a draw.
    if (lines.size() >= kEcho && rng.Below(6) != 0) phrase = lines[lines.size() - kEcho];
    lines.push_back(phrase);
    PutText(out, "{");
    PutNumber(out, number++);
    PutText(out, rng.Below(16) == 0 ? "}{sound}{" : "}{}{");
    PutText(out, kPhrases[phrase]);
    PutText(out, "}\r\n");
  }
  out.resize(size);
  return out;
}

Bytes BinaryData(size_t size, uint64_t seed) {
  Rng rng(seed);
  Bytes out;
  out.reserve(size + 256);
  Bytes last;
  uint32_t id = 0x01000000;
  while (out.size() < size) {
    switch (rng.Below(4)) {
      case 0:
      case 1: {  // a record of small numbers
        size_t start = out.size();
        PutU32(out, id++);
        PutU32(out, rng.Below(10));
        PutU32(out, rng.Below(300));
        PutU16(out, static_cast<uint16_t>(rng.Below(4)));
        PutU32(out, rng.Below(2) == 0 ? 0xFFFFFFFFu : rng.Below(1000));
        PutU32(out, 0);
        // Kept as a copy, since growing `out` while inserting from itself would be invalid.
        last.assign(out.begin() + static_cast<ptrdiff_t>(start), out.end());
        break;
      }
      // Before the first record `last` is empty; this then adds nothing and the loop draws again.
      case 2:  // the previous record again
        PutBytes(out, last);
        break;
      default:  // noise
        for (uint32_t n = 4 + rng.Below(24); n > 0; --n) PutU8(out, static_cast<uint8_t>(rng.Next()));
        break;
    }
  }
  out.resize(size);
  return out;
}

Bytes RandomData(size_t size, uint64_t seed) {
  Rng rng(seed);
  Bytes out(size);
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(rng.Next() >> 56);
  return out;
}

}  // namespace tarnel::kit
