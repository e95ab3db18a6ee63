#pragma once
// The 26 ball sprites. The choice index is the one the sprite buttons save (playerSprite's
// saveThisSprite) and the number of the files balls/NN and sprites/NN:
//    0- 5  free: Classic, Ocean, Leaf, Sunset, Berry, Stone (the first-run picker offers these)
//    6-11  shop sprites 0-5, 100 coins: Mint, Coral, Sky, Lemon, Plum, Sand
//   12-17  shop sprites 6-11, 150 coins: Zebra, Tiger, Dots, Checker, Rings, Spiral
//   18-23  shop sprites 12-17, 300 coins: Galaxy, Lava, Ice, Gold, Neon, Rainbow
//   24     the Fire Ball (VIP, pulses)
//   25     the Cracked Ball (VIP, pulses)
// Shop sprite i is choice 6 + i; its lock in the choice panel is the wallet's images[i].
#include <string>

namespace scenegen {

inline constexpr int spriteCount = 26;
inline constexpr int freeSprites = 6;
inline constexpr int shopSprites = 18;
inline constexpr int fireBall = 24;
inline constexpr int crackedBall = 25;

inline int choiceOfShopSprite(int shopIndex) { return freeSprites + shopIndex; }
inline std::string spriteNumber(int choice) { return (choice < 10 ? "0" : "") + std::to_string(choice); }
inline std::string ballTexture(int choice) { return "balls/" + spriteNumber(choice); }
inline std::string spritePicture(int choice) { return "sprites/" + spriteNumber(choice); }

}  // namespace scenegen
