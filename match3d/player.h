#pragma once
// The side a seated character of the 3D match plays. The computer, in a one-player match,
// drives the Left (orange) one; the person plays Right (blue).
enum class Player { Left = 0, Right = 1 };
