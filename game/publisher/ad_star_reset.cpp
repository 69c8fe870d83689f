/*
 * OnEnable overwrites the world rotation with identity, whatever it was before.
 */
#include "game/publisher/ad_star_reset.h"

void ADStarReset::OnEnable() { transform()->SetRotation(bb::Quaternion::identity()); }
