#pragma once

class Defaults;

inline constexpr auto kICloudEnabledKey = "icloudEnabled";

// Cloud sync is on unless the setting holds the bool false.
bool isICloudEnabled(const Defaults& defaults);
bool isICloudEnabled();
