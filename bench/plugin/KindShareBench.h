#pragma once

// Registers one benchmark per kind the factory makes and oversampling power
// it offers; called by main once the toolkit is up (making a kind needs it).
void registerKindShareBenchmarks();
