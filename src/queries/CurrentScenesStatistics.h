#pragma once

// The script statistics of the production: scene counts, scripted and credited eighths and
// running times. The store keeps one, created empty; the statistics reckoning fills it.
class CurrentScenesStatistics
{
};
