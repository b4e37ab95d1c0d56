#pragma once
// The player's last picks, kept in the profile so that the selection screens reopen on them and a
// quick match from Home plays them. Keys: "pickCharacter" (one player, and "Player I"),
// "pickCharacter2" ("Player II"), "pickArena", "pickTable". A pick that is not owned reads as 0.
namespace picks {

int character();
int secondCharacter();
int arena();
int table();

void setCharacter(int number);
void setSecondCharacter(int number);
void setArena(int number);
void setTable(int number);

}  // namespace picks
