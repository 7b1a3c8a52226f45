#pragma once
// For a soak that stalls: prints every line that holds or expects agents (its places, and for each
// agent its state, place, target and path state) and every agent in the scene. Set
// GEARHAVEN_SOAK_DUMP to have the soaks print it at the end.
void PrintRoutes();
