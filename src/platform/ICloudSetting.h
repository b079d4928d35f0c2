#pragma once

class Defaults;

// Cloud sync is on unless the setting holds the bool false.
bool isICloudEnabled(const Defaults& defaults);
bool isICloudEnabled();
