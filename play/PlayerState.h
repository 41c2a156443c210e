#pragma once
// The player's state, shared with the in-game screens. The order is stored nowhere but
// the screens compare against these values, so keep it.
enum class PlayerState { PlayerAlive, PlayerDead, fly, powerJump, empty, Tutorial, EndPoint, Idle };
