#pragma once
// Sends a change's requests and waits for each device's reply, as the window's Result
// column does (the same ChangeTracker): the engine spaces the requests, a reply counts
// only for a device whose request has left and awaits one, a request the socket layer
// refused reads "Not sent" with the reason (a reply that came meanwhile counts for
// nothing), and a device that has not answered `replyTimeout` after its request left
// reads "No reply".

#include "ChangePlan.h"
#include "EngineSession.h"
#include "RecordFormat.h"

#include <chrono>
#include <vector>

// One outcome per request, in the requests' order.
std::vector<ChangeOutcome> RunChanges(EngineSession& session, const std::vector<ChangeRequest>& requests,
                                      std::chrono::seconds replyTimeout);
