// The time zones Windows knows, read from its registry, and the zone the
// machine is set to.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "zone_rules.h"

struct SystemZone {
    std::string key;          // "India Standard Time": the name kept in the settings
    std::string displayName;  // "(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi"
    ZoneRules rules;
};

// Sorted as Windows lists them: west to east, then by name. Zones whose
// rules cannot be read are left out.
std::vector<SystemZone> ListSystemZones();

// The registry key of the zone the machine is set to; empty if the system
// does not say.
std::string SystemZoneKey();

// Index into `zones` of the zone with that key, or -1.
int FindSystemZone(const std::vector<SystemZone>& zones, const std::string& key);
