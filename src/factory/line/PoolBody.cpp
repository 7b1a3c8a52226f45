/*
 * Takes a body from the pool and readies it for the line while setting its pose, name and parent.
 */
#include "src/factory/line/PoolBody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/factory/line/LineCar.h"
#include "src/framework/OxPool.h"

LineCar* TakePoolBody(const std::string& pool, const gh::Vec3& position,
                      const std::optional<gh::Quat>& rotation, const std::string& name,
                      gh::Transform* parent) {
    gh::SceneObject* body = Oxbow::OxPool::Instance().Create(pool);
    if (!body) return nullptr;
    body->transform()->SetPosition(position);
    // Without a rotation the body keeps the one it came with.
    if (rotation) body->transform()->SetRotation(*rotation);
    body->name = name;
    if (parent) body->transform()->SetParent(parent, true);
    LineCar* car = body->GetComponent<LineCar>();
    // Cleared before the body is shown, so its first active frame starts without old targets.
    if (car) car->BeginLife();
    body->SetActive(true);
    if (!car) gh::Log::Warning("the car body '" + name + "' from pool " + pool + " has no car component");
    // Null also when the body lacks a car component, although it has been shown.
    return car;
}
