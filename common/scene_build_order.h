#pragma once
// The build index of each of the game's scenes, in one place: the scenes register with these,
// and behaviours that act only in one scene compare the active index with them. 0 is the entry.
namespace scene_build_order {
inline constexpr int Home = 0;
inline constexpr int OnePlayer = 1;
inline constexpr int TwoPlayer = 2;
inline constexpr int MainMenu = 3;
inline constexpr int GameScene = 4;
}  // namespace scene_build_order
