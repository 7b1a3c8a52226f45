#pragma once
// engine/core: the object model the game is written against. SceneObjects with a Transform
// and Components in Scenes, weak Ref<T> handles, the component hooks and their lifecycle,
// scene queries (Find, FindWithTag, FindObjectsOfType), Instantiate / Destroy /
// DontDestroyOnLoad, the SceneManager with asynchronous loads, the Engine that runs one frame
// per Step(dt) with stage hooks for later modules, Time, an injectable wall Clock, Log,
// Random and the maths types. Everything runs headless on the main thread.

#include "engine/core/Asset.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
