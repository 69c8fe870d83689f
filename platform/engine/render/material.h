#pragma once
// The few surface kinds a MeshRenderer can name. Unknown names draw as the
// default surface and log one warning per name.
#include <string_view>

namespace bb {

struct MaterialParams {
  bool lit = true;        // false: flat colour, no light or fog (muzzle flashes, markers)
  float specular = 0.0f;  // strength of a white highlight
  float shininess = 16.0f;
};

MaterialParams LookupMaterial(std::string_view name);

}  // namespace bb
