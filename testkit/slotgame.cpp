/*
 * Hands back an install builder that is not yet written, so callers can chain slot files on, their
 * paths joined with forward slashes.
 */
#include "slotgame.h"

namespace tarnel::kit {

InstallBuilder SlotGame(const std::string& root, const std::vector<GamVar>& globals) {
  InstallBuilder game(root);
  game.Cfg(StandardSystemKeys()).Loose(kLooseVault13Gam, Vault13GamText(globals));
  return game;
}

std::string SlotPath(std::string_view slot, std::string_view file) {
  return "DATA/SAVEGAME/" + std::string(slot) + "/" + std::string(file);
}

}  // namespace tarnel::kit
