/*
 * Passes a trigger contact on to the world's RunSummary service, ignoring colliders not tagged
 * Player.
 */
#include "scenes/CastleMarker.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "scenes/RunSummary.h"

void CastleMarker::OnTriggerEnter(Collider2D& other) {
  if (other.gameObject().CompareTag("Player")) world().Service<RunSummary>().CastleReached();
}
