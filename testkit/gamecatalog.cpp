/*
 * Keeps the content of the demo game as constant tables and hands each one out as a read-only
 * span, so callers copy nothing and the views stay valid for the whole run. Nothing here changes,
 * and the calls may come in any order. Position ties the tables together: maps and quests name
 * their city by its index, and the builder works out message numbers and global variable indices
 * from where an entry stands. Inserting or reordering entries therefore renumbers what follows.
 */
#include "gamecatalog.h"

#include <stdexcept>

namespace tarnel::kit {
namespace {

// Only the first stat is read for armor. When more armors are asked for than there are entries,
// the builder walks the table again: with twenty, the eleventh is Leather Jacket Mk 2 with the
// weight, cost and class of the first.
constexpr CatalogItem kArmor[] = {
    {"Leather Jacket", "A black leather jacket with a skull painted on the back.", 5, 250, {8}},
    {"Leather Armor", "A chest piece and leggings of boiled leather.", 8, 700, {15}},
    {"Metal Armor", "Polished plates of metal over a padded vest. Heavy, but it stops a blade.", 35, 1100, {10}},
    {"Combat Armor", "Body armor of the old army, light and very tough.", 20, 6500, {20}},
    {"Power Armor", "A suit of powered armor. It hums quietly when you move.", 42, 12500, {25}},
    {"Brotherhood Armor", "Combat armor bearing the sign of the Brotherhood of Steel.", 25, 4800, {20}},
    {"Purple Robe", "The robe of a Child of the Cathedral.", 10, 90, {5}},
    {"Tesla Armor", "Shining plates with coils that draw off energy attacks.", 35, 4500, {15}},
    {"Desert Cloak", "A long hooded cloak against sand and sun.", 4, 120, {3}},
    {"Riot Gear", "Police armor from before the war, scratched but whole.", 18, 3200, {14}},
};

// Volume is not listed because the builder takes half the weight, but at least 1: the Bag of
// weight 1 gets 1 and the Footlocker of weight 30 gets 15. Nine entries for twenty containers make
// two full passes and two more, ending in Bag Mk 3 and Backpack Mk 3.
constexpr CatalogItem kContainers[] = {
    {"Bag", "A small cloth bag with a drawstring.", 1, 10, {25}},
    {"Backpack", "A sturdy canvas backpack with many pockets.", 2, 60, {75}},
    {"Footlocker", "A metal footlocker of the old army.", 30, 50, {150}},
    {"Ice Chest", "A chest that once kept things cold.", 15, 40, {100}},
    {"Ammo Crate", "A wooden crate stencilled with faded numbers.", 20, 30, {120}},
    {"Toolbox", "A red toolbox. The hinges squeak.", 6, 25, {40}},
    {"Lunch Box", "A tin lunch box with a cartoon on its lid.", 1, 15, {10}},
    {"Strongbox", "A small steel box with a solid lock.", 12, 80, {30}},
    {"Medical Cabinet", "A white cabinet with a red cross on the door.", 25, 45, {60}},
};

// The builder's case for drugs reads no stats, so a number entered in the empty braces would not
// reach the prototype. Weight 0 is kept as it is, while the volume is raised to 1.
constexpr CatalogItem kDrugs[] = {
    {"Stimpak", "A healing chemical in a syringe. Heals some damage.", 0, 175, {}},
    {"Super Stimpak", "A stronger stimpak. It heals more, but hurts later.", 0, 225, {}},
    {"RadAway", "A chemical that flushes radiation out of the body.", 0, 300, {}},
    {"Rad-X", "Pills that raise the resistance to radiation for a while.", 0, 300, {}},
    {"Mentats", "Mints that sharpen the mind. Habit forming.", 0, 280, {}},
    {"Buffout", "Pills that make the body stronger for a while. Habit forming.", 0, 200, {}},
    {"Psycho", "A red chemical that makes a fighter fearless. Habit forming.", 0, 400, {}},
    {"Nuka-Cola", "A bottle of the famous soda. Still fizzy.", 1, 5, {}},
    {"Antidote", "A cure for poison, brewed from radscorpion tails.", 0, 250, {}},
    {"Healing Powder", "A powder of herbs. It heals, but dulls the senses.", 0, 120, {}},
    {"Iguana-on-a-stick", "A roasted iguana on a stick. Tasty.", 1, 10, {}},
    {"Meat Jerky", "Dried meat of some animal. Better not to ask which.", 1, 15, {}},
    {"Beer", "A bottle of home-brewed beer.", 1, 5, {}},
    {"Booze", "A bottle of something very strong.", 1, 10, {}},
};

// The third stat decides more than the ammunition. With zero, as for the Knife, the builder links
// no ammo and picks picture look 0. With another caliber it links an ammo item and picks look 1 up
// to weight 5 and look 2 above it: the 10mm SMG weighs 5 and gets 1, the Hunting Rifle weighs 9
// and gets 2. The calibers used here all occur in the ammo table; one that did not would be linked
// to the first ammo item, whatever its caliber.
constexpr CatalogItem kWeapons[] = {
    {"Knife", "A sharp blade with a wooden grip.", 1, 40, {1, 6, 0, 0}},
    {"10mm Pistol", "A semi-automatic pistol firing 10mm rounds.", 3, 250, {5, 12, 1, 12}},
    {"Hunting Rifle", "A bolt-action rifle for hunting game.", 9, 1000, {8, 20, 3, 10}},
    {"Sledgehammer", "A heavy hammer on a long handle.", 12, 120, {4, 9, 0, 0}},
    {"Desert Eagle .44", "A big pistol firing .44 Magnum rounds.", 4, 400, {10, 16, 2, 8}},
    {"Combat Shotgun", "A shotgun with a drum magazine.", 10, 2750, {15, 25, 4, 12}},
    {"10mm SMG", "A submachine gun firing 10mm rounds.", 5, 1000, {5, 12, 1, 30}},
    {"Spear", "A sharpened pole with a metal point.", 4, 80, {3, 10, 0, 0}},
    {"Laser Pistol", "A pistol that fires a beam of light. Uses small energy cells.", 3, 1400, {10, 22, 6, 12}},
    {"Plasma Rifle", "A rifle that fires bolts of plasma. Uses micro fusion cells.", 12, 6000, {30, 50, 7, 10}},
    {"Minigun", "A rotating six-barrelled gun firing 5mm rounds.", 28, 3800, {7, 11, 5, 120}},
    {"Rocket Launcher", "A tube that fires rockets.", 15, 2300, {35, 100, 8, 1}},
    {"Flamer", "A flamethrower fed from a fuel tank.", 25, 2000, {45, 90, 9, 5}},
    {"Sniper Rifle", "A rifle with a long scope.", 10, 2200, {14, 34, 3, 6}},
    {"Brass Knuckles", "Metal rings for the fingers, for a harder punch.", 1, 40, {1, 3, 0, 0}},
    {"Club", "A heavy wooden club.", 3, 15, {1, 6, 0, 0}},
    {"14mm Pistol", "A large pistol firing 14mm rounds.", 5, 1100, {12, 22, 10, 6}},
    {"Gatling Laser", "A rotating laser of many barrels. Uses micro fusion cells.", 24, 7500, {20, 40, 7, 30}},
    {"Shotgun", "A double-barrelled shotgun.", 7, 800, {12, 22, 4, 2}},
    {"Throwing Knife", "A knife balanced for throwing.", 1, 50, {3, 6, 0, 0}},
    {"Cattle Prod", "A prod that gives a strong electric shock.", 3, 600, {12, 20, 0, 0}},
    {"Assault Rifle", "A rifle firing 5mm rounds in bursts.", 7, 1300, {8, 16, 5, 24}},
    {"9mm Mauser", "An old pistol firing 9mm rounds.", 3, 1500, {5, 10, 11, 7}},
};

// Among entries of one caliber the order counts, because a weapon is linked to the first ammo item
// that fits: 10mm JHP stands before 10mm AP, so the 10mm Pistol and the 10mm SMG both get the
// hollow points. The first stat has to use the caliber numbers of the weapon table.
constexpr CatalogItem kAmmo[] = {
    {"10mm JHP", "Jacketed hollow points for 10mm guns.", 1, 75, {1, 24}},
    {"10mm AP", "Armor piercing rounds for 10mm guns.", 1, 100, {1, 24}},
    {".44 Magnum JHP", "Hollow points for .44 Magnum guns.", 1, 50, {2, 20}},
    {".223 FMJ", "Full metal jacket rounds for .223 rifles.", 1, 200, {3, 20}},
    {"12 ga. Shotgun Shells", "Buckshot for 12 gauge shotguns.", 1, 225, {4, 20}},
    {"5mm JHP", "Hollow points for 5mm guns.", 1, 100, {5, 50}},
    {"5mm AP", "Armor piercing rounds for 5mm guns.", 1, 120, {5, 50}},
    {"Small Energy Cell", "A small battery for energy pistols.", 1, 400, {6, 40}},
    {"Micro Fusion Cell", "A power cell for energy rifles.", 1, 1000, {7, 50}},
    {"Rocket AP", "An armor piercing rocket.", 3, 400, {8, 1}},
    {"Explosive Rocket", "A rocket with a large warhead.", 3, 200, {8, 1}},
    {"Flamethrower Fuel", "A tank of fuel for flamers.", 10, 250, {9, 10}},
    {"14mm AP", "Armor piercing rounds for 14mm pistols.", 1, 150, {10, 20}},
    {"9mm Ball", "Round-nosed rounds for 9mm guns.", 1, 100, {11, 20}},
    {".44 Magnum FMJ", "Full metal jacket rounds for .44 Magnum guns.", 1, 50, {2, 20}},
};

// Empty braces store a quantity of zero. Names may hold spaces and apostrophes, since the picture
// file name keeps only the first eight letters and digits: Doctor's Bag gives DOCTORSB.FRM.
// Seventeen entries make the eighteenth such item Rope Mk 2.
constexpr CatalogItem kMisc[] = {
    {"Rope", "A coil of strong rope.", 10, 25, {}},
    {"Geiger Counter", "A counter that clicks near radiation.", 5, 650, {50}},
    {"Motion Sensor", "A sensor that shows moving things nearby.", 6, 800, {30}},
    {"Water Flask", "A leather flask of water.", 1, 5, {}},
    {"Flare", "A flare that burns bright red for a while.", 1, 35, {}},
    {"Dynamite", "A stick of dynamite with a timer.", 3, 400, {}},
    {"Multi Tool", "A tool of many uses, for repairs.", 2, 300, {}},
    {"Lockpicks", "A set of picks for opening locks.", 1, 150, {}},
    {"Doctor's Bag", "A bag of medical tools.", 5, 500, {5}},
    {"First Aid Kit", "A box of bandages and ointments.", 2, 200, {5}},
    {"Radio", "A small radio. Mostly static.", 3, 150, {20}},
    {"Water Chip", "The water purification chip the Vault needs.", 1, 0, {}},
    {"Holodisk", "A disk that stores text and sound.", 0, 100, {}},
    {"Scorpion Tail", "The tail of a radscorpion, full of poison.", 1, 30, {}},
    {"Rock", "A rock. Good for throwing.", 1, 0, {}},
    {"Tool Kit", "A kit of tools for bigger repairs.", 4, 400, {}},
    {"Stealth Boy", "A device that bends light around its wearer.", 1, 2800, {10}},
};

// The codes are distinct and span less than a hundred, because the builder adds 100 for each
// further pass through the table. The Door Key has 101, Door Key Mk 2 has 201 and Door Key Mk 3
// has 301, so no two passes share a code. A new entry with code 201 would clash with the second
// Door Key.
constexpr CatalogItem kKeys[] = {
    {"Door Key", "A key for a common door.", 0, 5, {101}},
    {"Red Pass Key", "A red card that opens security doors.", 0, 0, {102}},
    {"Blue Pass Key", "A blue card that opens security doors.", 0, 0, {103}},
    {"Yellow Pass Key", "A yellow card that opens security doors.", 0, 0, {104}},
    {"Vault Key", "A heavy key with the number 13 on it.", 0, 0, {105}},
    {"Cathedral Key", "A key with a cross cut into its bow.", 0, 0, {106}},
    {"Hub Storage Key", "A key to a storage room in the Hub.", 0, 0, {107}},
    {"Gizmo's Safe Key", "The key to Gizmo's safe.", 0, 0, {108}},
    {"Jail Key", "A key to the cells of the jail.", 0, 0, {109}},
};

// The index is also the line of the picture list that a prototype refers to, so critters made from
// one entry share its picture. The humanoid flag picks the ending of that line, and team 1 rather
// than 2. The seven values in braces feed further stats and all skills, so changing one of them
// alters several results; hit points, armor class, flags and experience are taken over as written.
// Six characters in the picture base leave room for a two-letter ending within an 8.3 name.
constexpr CatalogCritter kCritters[] = {
    {"Vault Dweller", "A man in a blue jumpsuit with a 13 on the back.", "HMJMPS", true, Hue::Blue,
     {6, 6, 6, 5, 6, 6, 5}, 32, 6, 0, 0x00000002, 0},
    {"Raider", "A raider in patched leather.", "HMLTHR", true, Hue::Brown, {6, 5, 6, 3, 4, 6, 4}, 35, 6, 0,
     0x00000000, 60},
    {"Peasant Woman", "A farmer from Shady Sands.", "HFJMPS", true, Hue::Olive, {4, 6, 5, 6, 5, 5, 6}, 24, 5, 1,
     0x00000002, 25},
    {"Ghoul", "A ghoul, scarred by radiation.", "NAGHUL", true, Hue::Olive, {5, 6, 4, 2, 5, 5, 5}, 25, 4, 4,
     0x00000100, 50},
    {"Super Mutant", "A huge green mutant with a big gun.", "MAMTNT", true, Hue::Green, {10, 5, 10, 2, 3, 4, 5},
     120, 10, 3, 0x00004000, 400},
    {"Rat", "A big, hungry rat.", "MAMRAT", false, Hue::Brown, {2, 5, 2, 1, 1, 7, 3}, 6, 3, 7, 0x00000060, 15},
    {"Mole Rat", "A hairless rat as large as a dog.", "MAMTN2", false, Hue::Pink, {4, 5, 4, 1, 1, 6, 3}, 20, 4, 7,
     0x00000060, 40},
    {"Radscorpion", "A scorpion the size of a cow.", "MASCRP", false, Hue::Red, {7, 4, 7, 1, 1, 5, 5}, 40, 8, 6,
     0x00000060, 110},
    {"Brahmin", "A two-headed cow.", "MABRAH", false, Hue::Skin, {8, 3, 8, 1, 1, 3, 5}, 50, 2, 5, 0x00004060, 10},
    {"Wild Dog", "A dog gone wild.", "MADOGG", false, Hue::Brown, {4, 8, 4, 1, 1, 8, 5}, 15, 6, 11, 0x00000060, 25},
    {"Deathclaw", "A horned beast with long claws.", "MACLAW", false, Hue::Olive, {10, 8, 10, 1, 1, 9, 5}, 200, 20,
     13, 0x00004060, 600},
    {"Cultist", "A Child of the Cathedral in a purple robe.", "HAROBE", true, Hue::Purple, {5, 6, 5, 7, 6, 5, 5},
     28, 5, 0, 0x00000000, 50},
    {"Paladin", "A knight of the Brotherhood in power armor.", "HAPOWR", true, Hue::Grey, {8, 7, 8, 5, 6, 6, 5},
     80, 25, 0, 0x00004000, 300},
    {"Floater", "A floating bag of tentacles.", "MAFLTR", false, Hue::Violet, {6, 4, 6, 1, 1, 4, 5}, 60, 8, 8,
     0x00000880, 200},
};

// The index is the key of a city: maps and quests hold it as a plain number, and nothing here
// checks it. The Hub is 5, so moving it would hand its three maps and three quests to another
// city. The message numbers follow from the index as well, which makes The Hub message 1505 in
// map.msg.
constexpr CatalogCity kCities[] = {
    {"Vault 13", "Vault13", 250, 130, "Small", true},
    {"Vault 15", "Vault15", 650, 90, "Small", false},
    {"Shady Sands", "ShadySands", 370, 130, "Medium", false},
    {"Raiders", "Raiders", 550, 250, "Small", false},
    {"Junktown", "Junktown", 380, 400, "Large", false},
    {"The Hub", "Hub", 500, 560, "Large", false},
    {"Necropolis", "Necropolis", 750, 530, "Large", false},
    {"Brotherhood of Steel", "Brotherhood", 210, 580, "Medium", false},
    {"The Glow", "Glow", 110, 650, "Small", false},
    {"Boneyard", "Boneyard", 380, 680, "Large", false},
    {"Military Base", "MilitaryBase", 110, 90, "Medium", false},
    {"Cathedral", "Cathedral", 400, 760, "Large", false},
};

// The first map listed for a city becomes its entrance, so city 6 opens at HOTEL, and putting
// WATRSHD first would change that. A city without a map would get an empty entrance name, but all
// twelve have one. The position also gives the title message, 100 for V13ENT and 109 for HUBENT,
// and the number of map variables, so moving a map can change both.
constexpr CatalogMap kMaps[] = {
    {"Vault 13 Entrance", "V13ENT", "11VAULT", 0},   {"Vault 13", "VAULT13", "11VAULT", 0},
    {"Vault 15 Entrance", "V15ENT", "07DESERT", 1},  {"Shady Sands East", "SHADYE", "15SHADY", 2},
    {"Shady Sands West", "SHADYW", "15SHADY", 2},    {"Raider Camp", "RAIDERS", "07DESERT", 3},
    {"Junktown Entrance", "JUNKENT", "13CARVRN", 4}, {"Junktown Casino", "JUNKCSNO", "13CARVRN", 4},
    {"Killian's Store", "JUNKKILL", "13CARVRN", 4},  {"Hub Entrance", "HUBENT", "10LABONE", 5},
    {"Hub Downtown", "HUBDWNTN", "10LABONE", 5},     {"Hub Heights", "HUBHEIGT", "10LABONE", 5},
    {"Necropolis Hotel", "HOTEL", "06VATS", 6},      {"Hall of the Dead", "HALLDED", "06VATS", 6},
    {"Watershed", "WATRSHD", "06VATS", 6},           {"Brotherhood Entrance", "BROHDENT", "12JUNGLE", 7},
    {"Brotherhood Level 1", "BROHD12", "12JUNGLE", 7}, {"Glow Entrance", "GLOWENT", "05RAIDER", 8},
    {"Adytum", "LAADYTUM", "03WRLDMP", 9},           {"Followers of the Apocalypse", "LAFOLLWR", "03WRLDMP", 9},
    {"Military Base Entrance", "MBENT", "02MUTANT", 10}, {"Military Base Storage", "MBSTRG12", "02MUTANT", 10},
    {"Cathedral", "CHILDRN1", "04CHURCH", 11},       {"The Master's Lair", "MSTRLR12", "04CHURCH", 11},
};

// Grouped by location as the game lists them; the last one returns to
// Vault 13, so the file is not in location order.
constexpr CatalogQuest kQuests[] = {
    {0, "Find a new water chip for the Vault.", "GVAR_QUEST_VAULT13_WATER_CHIP", 1, 2},
    {2, "Rescue Tandi from the raiders.", "GVAR_QUEST_RESCUE_TANDI", 1, 2},
    {2, "Kill the radscorpions in the caves.", "GVAR_QUEST_KILL_RADSCORPIONS", 1, 2},
    {3, "Destroy the raiders' camp.", "GVAR_QUEST_DESTROY_RAIDERS", 1, 3},
    {4, "Deal with Gizmo for Killian.", "GVAR_QUEST_KILL_GIZMO", 1, 2},
    {4, "Stop the thugs of the Skum Pitt.", "GVAR_QUEST_SKUM_PITT", 1, 2},
    {5, "Find the missing caravans.", "GVAR_QUEST_MISSING_CARAVANS", 1, 3},
    {5, "Deliver Decker's package.", "GVAR_QUEST_DECKER_PACKAGE", 1, 2},
    {5, "Expose the Thieves' Circle.", "GVAR_QUEST_THIEVES_CIRCLE", 1, 2},
    {6, "Fix the water pump for the ghouls.", "GVAR_QUEST_NECROPOLIS_PUMP", 1, 2},
    {6, "Take the water chip from the Watershed.", "GVAR_QUEST_NECROPOLIS_CHIP", 1, 2},
    {7, "Bring back proof from the Glow.", "GVAR_QUEST_GLOW_PROOF", 1, 2},
    {7, "Join the Brotherhood of Steel.", "GVAR_QUEST_JOIN_BROTHERHOOD", 1, 2},
    {9, "Help the Followers of the Apocalypse.", "GVAR_QUEST_HELP_FOLLOWERS", 1, 2},
    {9, "End the feud of the Blades and the Regulators.", "GVAR_QUEST_BLADES_REGULATORS", 1, 3},
    {10, "Destroy the mutant army's base.", "GVAR_QUEST_DESTROY_BASE", 1, 2},
    {11, "Stop the Master.", "GVAR_QUEST_STOP_MASTER", 1, 2},
    {0, "Report back to the Overseer.", "GVAR_QUEST_REPORT_OVERSEER", 2, 3},
};

// Each entry takes one global variable, one name message and a block of ten text numbers, of which
// the builder fills two: the line given here and a closing line. Necropolis Water Report at index
// 5 has name 1005 and texts 2050 and 2051. Listing its variable among the general ones too would
// put it in the file twice.
constexpr CatalogHolodisk kHolodisks[] = {
    {"Vault 13 Records", "GVAR_HOLODISK_VAULT13_RECORDS", "The water chip failed in the first hours of the day."},
    {"Overseer's Journal", "GVAR_HOLODISK_OVERSEER_JOURNAL", "I chose the one who will go outside."},
    {"Hub History", "GVAR_HOLODISK_HUB_HISTORY", "The Hub grew around a well and a trading post."},
    {"Brotherhood Honor Code", "GVAR_HOLODISK_BROTHERHOOD_CODE", "A knight keeps the knowledge safe."},
    {"Military Base Security", "GVAR_HOLODISK_BASE_SECURITY", "The vats are on the lowest level."},
    {"Necropolis Water Report", "GVAR_HOLODISK_WATER_REPORT", "The pump under the Watershed is failing."},
    {"Junktown Records", "GVAR_HOLODISK_JUNKTOWN_RECORDS", "Killian opened the store in the third year."},
    {"Cathedral Orders", "GVAR_HOLODISK_CATHEDRAL_ORDERS", "All will be made one in the Unity."},
    {"FEV Research Notes", "GVAR_HOLODISK_FEV_NOTES", "Test subjects show a great increase in size."},
    {"Vree's Autopsy Report", "GVAR_HOLODISK_AUTOPSY_REPORT", "The mutants cannot bear children."},
};

// Two message numbers go to each entry, so Childkiller at index 2 has title 704 and description
// 705. The index itself is stored in the karma row too.
constexpr CatalogKarma kKarma[] = {
    {"Berserker", "You have killed many more good people than bad ones.", "GVAR_BERSERKER_REPUTATION"},
    {"Champion", "You have killed many more bad people than good ones.", "GVAR_CHAMPION_REPUTATION"},
    {"Childkiller", "You have killed a child. Nobody will forget it.", "GVAR_CHILDKILLER_REPUTATION"},
    {"Grave Robber", "You dig up what the dead left behind.", "GVAR_GRAVE_ROBBER_REPUTATION"},
    {"Defender of the Hub", "The merchants of the Hub owe you their caravans.", "GVAR_HUB_DEFENDER_REPUTATION"},
    {"Friend of the Ghouls", "The ghouls of Necropolis speak well of you.", "GVAR_GHOUL_FRIEND_REPUTATION"},
    {"Vault Savior", "You brought water back to Vault 13.", "GVAR_VAULT_SAVIOR_REPUTATION"},
    {"Wasteland Trader", "You are known at every market of the wastes.", "GVAR_TRADER_REPUTATION"},
};

// The builder copies these rows in order and derives nothing from them. File names include the
// extension, unlike the map names, and no index links the two tables: HUBENT.INT and the map
// HUBENT merely share a name.
constexpr CatalogScript kScripts[] = {
    {"V13ENTRY.INT", "Vault 13 entrance", 4},      {"OVERSEER.INT", "The Overseer", 8},
    {"V13DOOR.INT", "Vault 13 door", 2},           {"SHDYSAND.INT", "Shady Sands map", 6},
    {"ARADESH.INT", "Aradesh, leader of Shady Sands", 10}, {"TANDI.INT", "Tandi", 6},
    {"SETH.INT", "Seth", 4},                       {"RAIDERS.INT", "Raider camp map", 5},
    {"GARL.INT", "Garl, the raiders' leader", 6},  {"JUNKTOWN.INT", "Junktown map", 8},
    {"KILLIAN.INT", "Killian Darkwater", 12},      {"GIZMO.INT", "Gizmo", 10},
    {"HUBENT.INT", "Hub entrance map", 4},         {"DECKER.INT", "Decker", 8},
    {"HAROLD.INT", "Harold", 6},                   {"NECROP.INT", "Necropolis map", 5},
    {"SETHNEC.INT", "Set, the ghouls' leader", 8}, {"WTRPUMP.INT", "Water pump", 3},
    {"BROHOOD.INT", "Brotherhood map", 6},         {"RHOMBUS.INT", "Rhombus", 6},
    {"GLOWENT.INT", "Glow entrance map", 2},       {"BONEYARD.INT", "Boneyard map", 6},
    {"NICOLE.INT", "Nicole", 6},                   {"MBENT.INT", "Military Base map", 5},
    {"CATHEDRL.INT", "Cathedral map", 5},          {"MASTER.INT", "The Master", 10},
    {"GENERIC.INT", "Generic critter", 0},         {"GUARD.INT", "Generic guard", 2},
    {"DOOR.INT", "Generic door", 1},               {"FOOTLOCK.INT", "Footlocker", 1},
};

// These take the first indices of the variable list, so GVAR_WATER_CHIP_DAYS_LEFT is variable 1.
// Thirty entries put the first quest variable at 30, the first holodisk at 48 and the first karma
// title at 58. Adding one here raises all of those by one, and the smallest possible variable
// count with them.
constexpr CatalogGlobal kGlobals[] = {
    {"GVAR_PLAYER_REPUTATION", 0, "Player's reputation"},
    {"GVAR_WATER_CHIP_DAYS_LEFT", 150, "Days until the Vault runs dry"},
    {"GVAR_VAULT13_WATER_CHIP_STATUS", 0, "0 missing, 1 found, 2 returned"},
    {"GVAR_MUTANT_ARMY_DAYS_LEFT", 500, "Days until the army finds the Vault"},
    {"GVAR_DAYS_IN_WASTE", 0, "Days since the player left the Vault"},
    {"GVAR_VAULT_DOOR_OPEN", 0, ""},
    {"GVAR_TOWN_REP_SHADY_SANDS", 0, "Reputation in Shady Sands"},
    {"GVAR_TOWN_REP_JUNKTOWN", 0, "Reputation in Junktown"},
    {"GVAR_TOWN_REP_HUB", 0, "Reputation in the Hub"},
    {"GVAR_TOWN_REP_NECROPOLIS", 0, "Reputation in Necropolis"},
    {"GVAR_TOWN_REP_BROTHERHOOD", 0, "Reputation with the Brotherhood"},
    {"GVAR_TOWN_REP_BONEYARD", 0, "Reputation in the Boneyard"},
    {"GVAR_TOWN_REP_CATHEDRAL", 0, "Reputation with the Children"},
    {"GVAR_GOOD_MONSTER", 0, "Good people killed"},
    {"GVAR_BAD_MONSTER", 0, "Bad people killed"},
    {"GVAR_ENEMY_SHADY_SANDS", 0, ""},
    {"GVAR_ENEMY_JUNKTOWN", 0, ""},
    {"GVAR_ENEMY_HUB", 0, ""},
    {"GVAR_ENEMY_BROTHERHOOD", 0, ""},
    {"GVAR_IAN_STATUS", 0, "0 not met, 1 following, 2 dead"},
    {"GVAR_DOGMEAT_STATUS", 0, "0 not met, 1 following, 2 dead"},
    {"GVAR_TYCHO_STATUS", 0, "0 not met, 1 following, 2 dead"},
    {"GVAR_KATJA_STATUS", 0, "0 not met, 1 following, 2 dead"},
    {"GVAR_LOAD_MAP_INDEX", 0, "Entrance used on the next map"},
    {"GVAR_RADIATION_LEVEL", 0, ""},
    {"GVAR_MASTER_DEAD", 0, "The Master is destroyed"},
    {"GVAR_MILITARY_BASE_DESTROYED", 0, "The vats are destroyed"},
    {"GVAR_CARAVAN_JOBS_DONE", 0, "Caravans guarded"},
    {"GVAR_CAPS_BORROWED", 0, "Caps owed to the Hub's lender"},
    {"GVAR_GAME_DIFFICULTY_SEEN", 1, ""},
};

// Twelve places and twelve subjects make 144 different names before the builder has to append a
// number. The places change fastest, so the first made-up variables are GVAR_VAULT13_DOOR_STATUS
// and GVAR_VAULT15_DOOR_STATUS. The table must not become empty, because its size is used as a
// divisor.
constexpr std::string_view kPlaces[] = {
    "VAULT13", "VAULT15", "SHADY_SANDS", "RAIDERS", "JUNKTOWN", "HUB",
    "NECROPOLIS", "BROTHERHOOD", "GLOW", "BONEYARD", "MILITARY_BASE", "CATHEDRAL",
};

// These words also form the comment of most made-up variables, in lower case: SHADY_SANDS with
// ALARM_RAISED reads "shady sands alarm raised". This table needs at least one entry for the same
// reason as the places.
constexpr std::string_view kSubjects[] = {
    "DOOR_STATUS", "GUARDS_HOSTILE", "QUEST_STAGE", "MERCHANT_CAPS", "ALARM_RAISED", "LEADER_DEAD",
    "VISITED", "TRADE_STATUS", "PRISONER_FREED", "SUPPLIES_STOLEN", "GENERATOR_ON", "WATER_SUPPLY",
};

}  // namespace

// The tables differ in length, so a caller has to take the size from the span and wrap its own
// index, as the builder does with a remainder. The span points at constant data that lives as long
// as the program, so it may be kept.
std::span<const CatalogItem> CatalogItems(ItemType type) {
  switch (type) {
    case ItemType::Armor: return kArmor;
    case ItemType::Container: return kContainers;
    case ItemType::Drug: return kDrugs;
    case ItemType::Weapon: return kWeapons;
    case ItemType::Ammo: return kAmmo;
    case ItemType::Misc: return kMisc;
    case ItemType::Key: return kKeys;
  }
  // Reached only with a value outside the seven types, for example a number cast to ItemType. A
  // type added later without a case ends here as well, instead of yielding an empty span.
  throw std::invalid_argument("unknown item type");
}

// The array turns into a span together with its length, so a new entry is counted without a change
// here or in the functions that follow.
std::span<const CatalogCritter> CatalogCritters() { return kCritters; }
std::span<const CatalogCity> CatalogCities() { return kCities; }
std::span<const CatalogMap> CatalogMaps() { return kMaps; }
std::span<const CatalogQuest> CatalogQuests() { return kQuests; }
std::span<const CatalogHolodisk> CatalogHolodisks() { return kHolodisks; }
std::span<const CatalogKarma> CatalogKarmaTitles() { return kKarma; }
std::span<const CatalogScript> CatalogScripts() { return kScripts; }
std::span<const CatalogGlobal> CatalogGlobals() { return kGlobals; }
std::span<const std::string_view> CatalogPlaces() { return kPlaces; }
std::span<const std::string_view> CatalogSubjects() { return kSubjects; }

}  // namespace tarnel::kit
