#pragma once
// The analytics payload of an applied drone set-up: the flight mode's name and the camera tilt
// and field of view rounded to two decimals, sent as the event "DroneSetupData".

#include <string>

namespace game {

struct DroneSetupData {
    std::string Control;
    double CameraAngle = 0.0;
    double FoV = 0.0;

    template <class V>
    void Reflect(V& v) {
        v("Control", Control);
        v("CameraAngle", CameraAngle);
        v("FoV", FoV);
    }
};

}  // namespace game
