#pragma once
// What the rewarded-video network hands to its subscribers: the request a load starts with, and
// the payload of each event an ad raises.

#include <string>

/// A load request with no targeting and no extras (the only kind the game makes).
struct AdRequest {};

/// The payload of the loaded and closed events, which carry nothing.
struct AdEventArgs {};

/// The reward a watched-to-the-end ad earns: an amount and its type ("Reward").
struct Reward {
  double amount = 1;
  std::string type = "Reward";
};

/// Why a load failed, in words for the log ("no fill: ...").
struct AdError {
  std::string message;
};

/// The answer of the network's initialisation.
struct InitializationStatus {
  bool ready = true;
};
