#pragma once
// A 3-component vector as a plain record, for storing vectors through the JSON serializer.

namespace norix {

struct Vector3Data {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("X", X);
        v("Y", Y);
        v("Z", Z);
    }
};

}  // namespace norix
