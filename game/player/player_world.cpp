/*
 * Builds the whole playable rat in code: the spawn point, camera, body, model, controls and the
 * components that drive them. BuildPlayerWorld creates the objects in the scene, copies the
 * settings into them, links them by pointer and returns the main ones in a PlayerWorld. Small
 * helpers make the repeated pieces, and most sizes are multiples of the body's radius and length,
 * so the model follows the physics body. InjectPlayerWorld is a second step for a built scene: it
 * injects the scene's objects and hands over the optional services. BuildFloor and BuildBox add
 * static boxes and do not depend on the rat.
 */
#include "game/player/player_world.h"

#include "engine/animation/constraints.h"
#include "engine/physics/joints.h"
#include "game/items/item_outline.h"
#include "game/player/player_animation_rigging.h"
#include "game/player/player_in_danger.h"
#include "game/player/player_skin.h"
#include "game/player/ragdoll_controller.h"
#include "game/player/unit_interacter.h"
#include "game/progress/quest_service.h"

#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/camera/camera_effect_control.h"
#include "game/player/camera/camera_follow.h"
#include "game/player/camera/freelook_camera_control.h"
#include "game/player/camera/line_renderer_control.h"
#include "game/player/camera/moving_platform.h"
#include "game/player/camera/player_camera.h"
#include "game/player/camera/switch_camera_control.h"
#include "game/player/ground_check.h"
#include "game/player/input/input_reader.h"
#include "game/player/input/super_joystick.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_body_upright.h"
#include "game/player/player_control.h"
#include "game/player/player_handler_attack.h"
#include "game/player/player_item_handler.h"
#include "game/player/player_jetpack.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_visual_effect_controller.h"
#include "game/vehicles/player_on_vehicle.h"
#include "game/vehicles/vehicle_base.h"
#include "game/tables/game_constants.h"

#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

// The rat's colours: grey-brown fur, pink ears, nose, paws and tail, black eyes.
constexpr engine::Color kFur{0.46f, 0.40f, 0.36f, 1.0f};
constexpr engine::Color kPink{0.93f, 0.62f, 0.66f, 1.0f};
constexpr engine::Color kEye{0.05f, 0.05f, 0.06f, 1.0f};

// Makes a new material on each call, so parts that should share one have to be handed the same
// reference.
engine::MaterialRef materialOf(const std::string& name, engine::Color color) {
    auto material = std::make_shared<engine::Material>(name);
    material->color = color;
    return material;
}

// Position, rotation and scale are local to the parent, so a shape under a scaled parent is scaled
// with it. It adds a renderer but no collider: these shapes are only seen.
engine::GameObject& shape(engine::GameObject& parent, const std::string& name, const std::string& mesh,
                          engine::Vector3 position, engine::Vector3 scale, const engine::MaterialRef& material,
                          engine::Quaternion rotation = engine::identityRotation()) {
    engine::GameObject& o = parent.engine().createObject(name, &parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(rotation);
    o.transform().setLocalScale(scale);
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.setMaterials({material});
    return o;
}

// An empty child that serves as an anchor: it moves and turns with its parent, so offsets given
// here stay true in the parent's own space.
engine::GameObject& point(engine::GameObject& parent, const std::string& name, engine::Vector3 position) {
    engine::GameObject& o = parent.engine().createObject(name, &parent);
    o.transform().setLocalPosition(position);
    return o;
}

// glm works in radians, and angleAxis expects an axis of unit length.
engine::Quaternion degreesAbout(float degrees, engine::Vector3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// The visible rat under the physics body: a capsule lying along its heading, a head with ears, eyes and a nose,
// four paws and a long tail.
engine::GameObject& ratModel(engine::GameObject& rat, const PlayerRatSettings::Body& b) {
    const auto fur = materialOf("RatFur", kFur);
    const auto pink = materialOf("RatSkin", kPink);
    const auto eye = materialOf("RatEye", kEye);
    engine::GameObject& body = rat.engine().createObject("Body", &rat);
    // The model's origin is at the rat's feet: the torso centre is one radius up, so its underside
    // touches y = 0. With radius 0.1 and length 0.4, half is 0.2 and the head sits at y = 0.135, z
    // = 0.19, close to the front end of the torso.
    const float r = b.radius;
    const float half = b.length * 0.5f;
    // The capsule primitive stands 2 units tall and 1 wide: turned to lie along z.
    shape(body, "Torso", "Capsule", {0, r, 0}, {2 * r, half, 2 * r}, fur, degreesAbout(90, engine::kRight));
    const engine::Vector3 head{0, r * 1.35f, half * 0.95f};
    shape(body, "Head", "Sphere", head, engine::Vector3{r * 1.4f}, fur);
    shape(body, "Nose", "Sphere", head + engine::Vector3{0, -r * 0.1f, r * 0.75f}, engine::Vector3{r * 0.35f}, pink);
    // Side -1 is the left and +1 the right, mirrored across x. The inner loop does the same along
    // z, with -1 for the hind paws and +1 for the front ones. The four paws share one name, so a
    // search by name cannot tell them apart.
    for (float side : {-1.0f, 1.0f}) {
        shape(body, side < 0 ? "EarL" : "EarR", "Sphere", head + engine::Vector3{side * r * 0.5f, r * 0.6f, -r * 0.1f},
              {r * 0.6f, r * 0.6f, r * 0.2f}, pink);
        shape(body, side < 0 ? "EyeL" : "EyeR", "Sphere", head + engine::Vector3{side * r * 0.33f, r * 0.2f, r * 0.55f},
              engine::Vector3{r * 0.2f}, eye);
        for (float end : {-1.0f, 1.0f}) {
            shape(body, "Paw", "Sphere", {side * r * 0.7f, r * 0.15f, end * half * 0.55f}, engine::Vector3{r * 0.4f},
                  pink);
        }
    }
    // The cylinder primitive is 2 units long: the tail trails behind, curving a little upward.
    shape(body, "Tail", "Cylinder", {0, r * 0.9f, -half - r * 1.3f}, {r * 0.2f, r * 1.6f, r * 0.2f}, pink,
          degreesAbout(-75, engine::kRight));
    return body;
}

engine::GameObject& jetpackModel(engine::GameObject& rat, PlayerJetpack& jetpack, const PlayerRatSettings::Body& b) {
    const float r = b.radius;
    engine::GameObject& visual = point(rat, "JetpackVisual", {0, r * 2.1f, -r * 0.4f});
    // Shown at scale 2 once put on: the model is sized for that.
    shape(visual, "Tank", "Cylinder", {0, 0, 0}, {r * 0.45f, r * 0.35f, r * 0.45f},
          materialOf("Jetpack", {0.75f, 0.2f, 0.15f, 1}));
    // One trail on each side of the tank, both hidden at first. They go into JetpackTrails left
    // first, then right.
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& trail =
            shape(visual, "Trail", "Cylinder", {side * r * 0.2f, -r * 0.5f, 0}, {r * 0.12f, r * 0.3f, r * 0.12f},
                  materialOf("Trail", {1.0f, 0.75f, 0.2f, 1}));
        trail.setActive(false);
        jetpack.JetpackTrails.push_back(&trail);
    }
    // The explosion hangs on the rat and not on the jetpack visual, so hiding or scaling the
    // visual does not affect it.
    engine::GameObject& explosion = shape(rat, "JetpackDestroy", "Sphere", {0, r * 2.2f, -r * 0.4f},
                                          engine::Vector3{r * 2.5f}, materialOf("Explosion", {1.0f, 0.55f, 0.1f, 1}));
    explosion.setActive(false);
    jetpack.JetpackVisual = &visual;
    jetpack.JetpackDestroy = &explosion;
    return visual;
}

engine::OrbitCamera& orbitCamera(engine::Scene& scene, const std::string& name, engine::GameObject& rat,
                                 engine::GameObject& look, const PlayerRatSettings::Cameras& c, float fov) {
    engine::GameObject& o = scene.createObject(name);
    auto& camera = o.addComponent<engine::OrbitCamera>();
    // The cameras made here all start at the same idle priority, so none outranks another until a
    // priority is changed.
    camera.priority = SwitchCameraControl::kIdlePriority;
    camera.follow = &rat;
    camera.lookAt = &look;
    camera.fieldOfView = fov;
    camera.rig.top = {c.top.height, c.top.radius};
    camera.rig.middle = {c.middle.height, c.middle.radius};
    camera.rig.bottom = {c.bottom.height, c.bottom.radius};
    // The first name drives the horizontal axis and the second the vertical one. The size checks
    // keep a shorter list from being read past its end.
    camera.horizontalAxis.inputAxisName = c.inputAxisNames.size() > 0 ? c.inputAxisNames[0] : "";
    camera.verticalAxis.inputAxisName = c.inputAxisNames.size() > 1 ? c.inputAxisNames[1] : "";
    return camera;
}

// The anchors are fractions of the parent. Where they differ, size is added to the span between
// them, so {0, 0} fills that span exactly; where they are equal, size is the box's own width and
// height.
engine::RectTransform& uiBox(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject& o = parent.engine().createObject(name, &parent);
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

// The raycast flag decides whether the image takes the pointer. The look and stick areas pass true
// though they are fully clear, while the stick's background and handle pass false so that touches
// reach the area beneath them.
engine::Image& image(engine::RectTransform& rect, engine::Color color, bool raycast) {
    auto& img = rect.gameObject().addComponent<engine::Image>();
    img.color = color;
    img.raycastTarget = raycast;
    return img;
}

// The rig that holds an item in the paws: the holder, the two hand constraints with their targets and elbow
// hints, and the wall probe in front of the paws.
void handRig(engine::GameObject& rat, PlayerAnimationRigging& rig, engine::GameObject& holder) {
    holder.addComponent<ItemEquipHolder>();
    // One object plays two parts: items are held at it, and the wall probe starts from it.
    rig.ItemEquipPos = &holder;
    rig.RayPoint = &holder;
    rig.ClippingMask = engine::layerMask({"Default", "Ground"});
    rig.rig = &rat.addComponent<engine::RigLayer>();
    engine::GameObject& rigRoot = point(rat, "Rig", {0, 0, 0});
    auto& right = rigRoot.addComponent<engine::TwoBoneIKConstraint>();
    engine::GameObject& rightHints = point(rigRoot, "RightHand", {0, 0, 0});
    // The right constraint sits on Rig itself and the left one on the child named RightHand. Find
    // them through rig.rightHandIK and rig.leftHandIK and not by object name.
    auto& left = rightHints.addComponent<engine::TwoBoneIKConstraint>();
    rig.rightHandIK = &right;
    rig.leftHandIK = &left;
    // Each target is stored both in the rig and in its constraint, as are the hints below. They
    // must stay the same object: a target moved through the rig then moves the hand its constraint
    // solves for. These offsets are fixed and do not scale with the body settings.
    rig.rightHandTarget = right.target = &point(rigRoot, "RightHandTarget", {0.1f, 0.25f, 0.4f});
    rig.leftHandTarget = left.target = &point(rigRoot, "LeftHandTarget", {-0.1f, 0.25f, 0.4f});
    engine::GameObject& rightHint = point(rigRoot, "RightHint", {0.2f, 0.2f, 0.2f});
    rightHint.addComponent<RightHintIK>();
    engine::GameObject& leftHint = point(rigRoot, "LeftHint", {-0.2f, 0.2f, 0.2f});
    leftHint.addComponent<LeftHintIK>();
    rig.IKRightHintTarget = right.hint = &rightHint;
    rig.IKLeftHintTarget = left.hint = &leftHint;
}

// The grown rat-child looks: a horn, back scales, fur on the back and the tail, and wings, all hidden until a
// skin shows them; one fur tint per rat child.
void skinParts(engine::GameObject& model, PlayerSkin& skin, engine::Renderer& torso, const PlayerRatSettings::Body& b) {
    const float r = b.radius;
    const float half = b.length * 0.5f;
    const auto horn = materialOf("RatHorn", {0.93f, 0.87f, 0.7f, 1});
    const auto scales = materialOf("RatScale", {0.3f, 0.55f, 0.45f, 1});
    const auto fur = materialOf("RatLongFur", {0.85f, 0.8f, 0.75f, 1});
    const auto wing = materialOf("RatWing", {0.75f, 0.85f, 1.0f, 0.9f});
    struct Part {
        const char* name;
        const char* mesh;
        engine::Vector3 position;
        engine::MaterialRef material;
    };
    // The position in this array becomes the index in skin.bodyParts: 0 horn, 1 scales, 2 back
    // fur, 3 tail fur, 4 wings. Reordering the entries changes which parts an index shows. Too
    // many entries fail to compile, while too few leave empty groups at the end.
    const std::array<std::vector<Part>, PlayerSkin::GroupCount> groups{{
        {{"Horn", "Cylinder", {0, r * 2.2f, half * 1.0f}, horn}},
        {{"ScaleFront", "Cube", {0, r * 2.0f, half * 0.3f}, scales}, {"ScaleBack", "Cube", {0, r * 2.0f, -half * 0.3f}, scales}},
        {{"FurBack", "Sphere", {0, r * 1.9f, 0}, fur}},
        {{"FurTail", "Sphere", {0, r * 1.2f, -half * 1.6f}, fur}},
        {{"WingL", "Cube", {-r * 1.2f, r * 1.8f, 0}, wing}, {"WingR", "Cube", {r * 1.2f, r * 1.8f, 0}, wing}},
    }};
    for (const auto& group : groups) {
        BodyPart part;
        for (const Part& p : group) {
            engine::GameObject& o = shape(model, p.name, p.mesh, p.position, engine::Vector3{r * 0.5f}, p.material);
            o.setActive(false);
            // Each part is recorded twice, in its own group and in the flat list of all
            // accessories, so that it can be reached either way.
            part.part.emplace_back(o);
            skin.ListAllAccessory.emplace_back(o);
        }
        skin.bodyParts.push_back(std::move(part));
    }
    skin.skinnedMeshRenderer = &torso;
    // Taken while the torso still wears its fur, so the skin keeps the plain look to go back to.
    skin.defaultMaterial = torso.materials();
    const std::array<engine::Color, 6> tints{{{0.95f, 0.95f, 0.92f, 1},
                                              {0.9f, 0.6f, 0.3f, 1},
                                              {0.35f, 0.35f, 0.38f, 1},
                                              {0.8f, 0.7f, 0.5f, 1},
                                              {0.6f, 0.45f, 0.7f, 1},
                                              {0.5f, 0.7f, 0.5f, 1}}};
    for (std::size_t i = 0; i < tints.size(); ++i) {
        // Ids count from 1 while the array counts from 0: the first tint becomes id 1 with
        // material RatSkin1, the last id 6 with RatSkin6. Inserting a tint in the middle shifts
        // the ids after it.
        const auto id = static_cast<std::int32_t>(i + 1);
        skin.SkinModels.push_back({id, {materialOf("RatSkin" + std::to_string(id), tints[i])}});
    }
}

// Two jointed bones under the rat, kinematic and without colliders until a hit knocks the rat down. They sit on
// a layer no trigger or sight ray looks for.
void ragdollBones(engine::GameObject& rat, RagdollController& ragdoll, const PlayerRatSettings::Body& b) {
    const int layer = engine::requireLayer("TransparentFX");
    engine::GameObject& root = point(rat, "RagdollRoot", {0, b.radius, 0});
    root.setLayer(layer);
    auto& rootBody = root.addComponent<engine::Rigidbody>();
    rootBody.setMass(10.0f);
    rootBody.setIsKinematic(true);
    auto& rootCollider = root.addComponent<engine::CapsuleCollider>();
    // Direction 2 is the z axis, so this bone lies along the heading like the rat's main collider.
    rootCollider.setDirection(2);
    rootCollider.setRadius(b.radius);
    rootCollider.setHeight(b.length);
    rootCollider.setEnabled(false);
    engine::GameObject& head = point(rat, "RagdollHead", {0, b.radius * 1.35f, b.length * 0.5f});
    head.setLayer(layer);
    auto& headBody = head.addComponent<engine::Rigidbody>();
    headBody.setMass(2.0f);
    headBody.setIsKinematic(true);
    auto& headCollider = head.addComponent<engine::SphereCollider>();
    headCollider.setRadius(b.radius * 0.7f);
    headCollider.setEnabled(false);
    // The joint binds the body on its own object, the head, to the connected one, so the head's
    // Rigidbody has to be added before it.
    auto& neck = head.addComponent<engine::CharacterJoint>();
    neck.connectedBody = &rootBody;
    neck.axis = engine::kForward;
    // Both lists keep the same order, root first and then head, so equal indexes mean the same
    // bone.
    ragdoll.ragdollRb = {&rootBody, &headBody};
    ragdoll.ragdollCol = {&rootCollider, &headCollider};
}

// Hands its results back through world.lookArea and world.stick. The order in which children are
// created matters here, as later siblings draw over earlier ones.
void buildControls(engine::Scene& scene, PlayerWorld& world, const PlayerRatSettings& settings,
                   engine::InputSystem& input) {
    engine::GameObject& root = scene.createObject("PlayerControlsCanvas");
    root.addComponent<engine::RectTransform>();
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortOrder = -1; // under every screen and popup
    // The look area first, so the stick's half draws, and takes the pointers, over it.
    auto& lookRect = uiBox(root, "CamControlArea", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& lookImage = image(lookRect, engine::Color::clear(), true);
    auto& look = lookRect.gameObject().addComponent<FreelookCameraControl>();
    look.ImgCamControlArea = &lookImage;
    look.sensitivity = settings.controls.lookSensitivity;
    world.lookArea = &look;

    // Covers the left half of the screen's width and 55% of its height, from 0.45 to 1. The look
    // area fills the whole canvas, so the rest of the screen is left to it.
    auto& area = uiBox(root, "JoystickArea", {0, 0.45f}, {0.5f, 1}, {0, 0}, {0, 0});
    image(area, engine::Color::clear(), true);
    auto& stick = area.gameObject().addComponent<SuperJoystick>(input, "<Gamepad>/leftStick");
    stick.movementRange = settings.controls.movementRange;
    stick.deadZone = settings.controls.deadZone;
    const engine::Vector2 rest{220.0f, -260.0f}; // from the area's bottom left
    // Background and handle share the same anchor and rest position, so the handle starts centred:
    // 240 against 110 leaves a margin of 65 on each side. The handle is made second and so draws
    // on top.
    auto& bg = uiBox(area.gameObject(), "JoystickBg", {0, 1}, {0, 1}, {240, 240}, rest);
    image(bg, {1, 1, 1, 0.18f}, false);
    auto& handle = uiBox(area.gameObject(), "JoystickHandle", {0, 1}, {0, 1}, {110, 110}, rest);
    image(handle, {1, 1, 1, 0.45f}, false);
    stick.joystickBg = &bg;
    stick.joystickHandle = &handle;
    world.stick = &stick;
}

} // namespace

namespace {

// A static box with its collider and its look, centred where asked.
engine::GameObject& solidBox(engine::Scene& scene, const std::string& name, engine::Vector3 size,
                             engine::Vector3 centre, engine::Color color) {
    engine::GameObject& box = scene.createObject(name);
    box.transform().setPosition(centre);
    box.addComponent<engine::BoxCollider>().setSize(size);
    // Only this child is scaled. The collider stays on the unscaled parent and takes its size
    // directly; scaling the parent as well would apply the size twice, and would stretch whatever
    // is attached to the box.
    engine::GameObject& look = box.engine().createObject(name + "Surface", &box);
    look.transform().setLocalScale(size);
    auto& renderer = look.addComponent<engine::MeshRenderer>();
    renderer.mesh = "Cube";
    renderer.setMaterials({materialOf(name, color)});
    return box;
}

} // namespace

// The centre is the middle of the slab, not its surface: a floor 1 high centred at y = -0.5 has
// its top at y = 0.
engine::GameObject& BuildFloor(engine::Scene& scene, engine::Vector3 size, engine::Vector3 centre) {
    return solidBox(scene, "Floor", size, centre, {0.62f, 0.55f, 0.45f, 1});
}

// The position is the middle of the box's underside, unlike BuildFloor's centre. A box 2 high
// placed at y = 0 gets its centre at y = 1 and so stands on the ground.
engine::GameObject& BuildBox(engine::Scene& scene, const std::string& name, engine::Vector3 size,
                             engine::Vector3 position, engine::Color color) {
    return solidBox(scene, name, size, position + engine::Vector3{0, size.y * 0.5f, 0}, color);
}

// The rat's own layer and the masks that leave it out both come from here, so they cannot drift
// apart.
int PlayerLayer() {
    return engine::requireLayer("Player");
}

// Components are made first and linked afterwards: movement, items and rig exist before
// PlayerControl, which takes pointers to them, and get their pointer back once it is added. The
// vehicle seat waits longer still, for the cameras. A new component that needs a later one has to
// be linked in the same way, after both exist.
PlayerWorld BuildPlayerWorld(engine::Scene& scene, const PlayerRatSettings& settings, engine::InputSystem& input) {
    PlayerWorld world;
    const auto& b = settings.body;
    // The position is used only when the settings hold exactly three numbers; any other count puts
    // the spawn at the origin.
    const engine::Vector3 spawnAt = b.spawnPosition.size() == 3
                                        ? engine::Vector3{b.spawnPosition[0], b.spawnPosition[1], b.spawnPosition[2]}
                                        : engine::Vector3{0.0f};
    engine::GameObject& spawn = scene.createObject("PlayerSpawnPos");
    spawn.transform().setPositionAndRotation(spawnAt, degreesAbout(b.spawnYaw, engine::kUp));
    world.spawnPos = &spawn;

    // The real camera: the brain puts it where the live orbit camera is.
    engine::GameObject& cameraObject = scene.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& lens = cameraObject.addComponent<engine::Camera>();
    lens.fieldOfView = settings.cameras.fieldOfView;
    lens.nearClip = 0.05f;
    cameraObject.addComponent<engine::CameraBrain>();
    auto& decor = cameraObject.addComponent<PlayerCamera>();
    decor.cam = &lens;
    engine::GameObject& speedLines = cameraObject.engine().createObject("SpeedEffect", &cameraObject);
    // Hidden from the start; CameraEffectControl receives this object further down.
    speedLines.setActive(false);
    world.mainCamera = &lens;

    engine::GameObject& rat = scene.createObject("PlayerRat");
    rat.setTag(std::string(ObjectTag::PlayerTag));
    rat.setLayer(PlayerLayer());
    rat.transform().setPositionAndRotation(spawn.transform().position(), spawn.transform().rotation());
    world.rat = &rat;
    auto& body = rat.addComponent<engine::Rigidbody>();
    body.setMass(b.mass);
    auto& collider = rat.addComponent<engine::CapsuleCollider>();
    collider.setDirection(2);
    collider.setRadius(b.radius);
    collider.setHeight(b.length);
    // The collider is raised by its radius so that its underside meets the rat's origin: with
    // radius 0.2 it spans y = 0 to 0.4. The torso is placed the same way, which keeps the look and
    // the physics aligned.
    collider.setCenter({0, b.radius, 0});
    engine::PhysicsMaterial grounded;
    grounded.dynamicFriction = grounded.staticFriction = settings.materials.groundedFriction;
    engine::PhysicsMaterial floating;
    floating.dynamicFriction = floating.staticFriction = settings.materials.floatingFriction;
    // The rat starts with the grounded friction. PlayerControl is given both materials below.
    collider.setMaterial(grounded);
    rat.addComponent<PlayerBodyUpright>().body = &body;

    engine::GameObject& model = ratModel(rat, b);
    auto& animator = rat.addComponent<engine::Animator>(PlayerAnimationController::RatController());
    auto& animation = rat.addComponent<PlayerAnimationController>();
    animation.animator = &animator;

    // One constant copy shared by the movement and the control, so the two read the same values
    // and later changes to the settings object do not reach them.
    const auto controller = std::make_shared<const PlayerControllerSO>(settings.controller);
    auto& movement = rat.addComponent<PlayerMovementController>();
    // This body is the visible model object, not the Rigidbody that the local variable of that
    // name holds.
    movement.body = &model;
    movement.config = controller;
    movement.rotationFactorPerFrame = settings.movement.rotationFactorPerFrame;
    movement.moveVelocity = settings.movement.moveVelocity;
    movement.runSpeed = settings.movement.runSpeed;
    movement.maxSpeed = settings.movement.maxSpeed;
    movement.jumpSpeedMultiplier = settings.movement.jumpSpeedMultiplier;
    movement.moveSpeed = settings.movement.moveSpeed;
    movement.initialJumpVelocity = settings.movement.initialJumpVelocity;

    auto& ground = rat.addComponent<GroundCheck>();
    const float spread = settings.ground.pointSpread;
    // Two probe points at one height, the same distance ahead of and behind the rat's origin.
    ground.groundCheckFront = &point(rat, "GroundCheckFront", {0, settings.ground.pointHeight, spread});
    ground.groundCheckBack = &point(rat, "GroundCheckBack", {0, settings.ground.pointHeight, -spread});
    ground.groundCheckDistance = settings.ground.groundCheckDistance;
    // Every layer except the rat's own, so that its collider does not count as ground. If the
    // layer were 6, 1u << 6 is 0x40 and the mask 0xFFFFFFBF.
    ground.groundLayer = ~(1u << PlayerLayer());

    auto& attack = rat.addComponent<PlayerHandlerAttack>();
    attack.timeBetweenAttacks = settings.attack.timeBetweenAttacks;
    auto& rig = rat.addComponent<PlayerAnimationRigging>();
    auto& items = rat.addComponent<PlayerItemHandler>();
    items.playerAnimation = &animation;
    items.animationRigging = &rig;
    // Just past the front of the body: with length 0.5 the holder is at z = 0.3, while the
    // collider ends at 0.25. It must exist before handRig, which builds the rig around it.
    items.itemHolder = &point(rat, "ItemHolder", {0, b.radius * 1.2f, b.length * 0.6f});
    handRig(rat, rig, *items.itemHolder);
    auto& effects = rat.addComponent<PlayerVisualEffectController>();
    engine::GameObject& hitEffect = shape(rat, "GetHitEffect", "Sphere", {0, b.radius * 3.0f, 0},
                                          engine::Vector3{b.radius}, materialOf("GetHit", {1, 1, 0.3f, 1}));
    hitEffect.setActive(false);
    // PlayEffect finds this entry by the name GetHit, not by the object's name GetHitEffect. With
    // delays of 0 and 1 it is shown without an added wait and hidden one second later.
    effects.VisualEffectList.push_back({"GetHit", &hitEffect, 0.0f, 1.0f});
    auto& seat = rat.addComponent<PlayerOnVehicle>();

    auto& jetpack = rat.addComponent<PlayerJetpack>();
    jetpack.HeadCheck = &point(rat, "HeadCheck", {0, b.radius * 2.0f, 0});
    jetpack.HeadCheckDistance = settings.jetpack.HeadCheckDistance;
    // The same mask as for the ground check, so the probe above the head does not find the rat's
    // own collider.
    jetpack.CheckLayer = ~(1u << PlayerLayer());
    jetpack.Acceleration = settings.jetpack.Acceleration;
    jetpack.DownwardVelocityFactor = settings.jetpack.DownwardVelocityFactor;
    jetpack.MaxTimeFly = settings.jetpack.MaxTimeFly;
    jetpackModel(rat, jetpack, b);

    auto& platform = rat.addComponent<MovingPlatform>();
    platform.BodyTransform = &rat;

    world.input = std::make_shared<InputReader>(input);
    // The reader is a plain shared object and not a component of the scene, so it is enabled by
    // hand here.
    world.input->OnEnable();
    auto& control = rat.addComponent<PlayerControl>();
    control.SpawnPos = &spawn;
    control.PlayerControllerSo = controller;
    control.PlayerInput = world.input;
    control.MainCamera = &lens;
    control.MovementController = &movement;
    control.AnimationController = &animation;
    control.ItemHandler = &items;
    control.AnimationRigging = &rig;
    control.EffectController = &effects;
    control.Ground = &ground;
    control.AttackHandler = &attack;
    control.OnVehicle = &seat;
    control.Rigid = &body;
    control.playerCollider = &collider;
    control.groundedPhyMat = grounded;
    control.floatingPhyMat = floating;
    control.jetpack = &jetpack;
    movement.player = &control;
    items.playerControl = &control;
    rig.Player = &control;

    // The hand and eyes sit at the middle of the rat's body, so reach and sight are measured from there.
    auto& interacter = point(rat, "UnitInteracter", {0, b.radius, 0}).addComponent<UnitInteracter>();
    interacter.playerControl = &control;
    // Three masks with separate roles: only the Item layer can be interacted with, the obstacle
    // ray also meets scenery, NPCs and items, and Default and Ground are listed as not to be
    // grabbed.
    interacter.interactableMask = engine::layerMask({"Item"});
    interacter.obtacleRaycastMask = engine::layerMask({"Default", "Ground", "NPC", "Item"});
    interacter.notGrabbleMask = engine::layerMask({"Default", "Ground"});
    interacter.throwForceMode = engine::ForceMode::Force;
    interacter.DelayThrow = 0.3f;
    // Grows with the rat's mass: a mass of 0.5 gives 30 and a mass of 2 gives 120.
    interacter.JumpThrowPower = 60.0f * b.mass;
    rig.Interacter = &interacter;
    auto& skin = rat.addComponent<PlayerSkin>();
    // The first mesh renderer found under the model is taken for the torso. ratModel creates the
    // torso before its other shapes, and that order has to stay, or the skins would tint another
    // part.
    skinParts(model, skin, *model.getComponentInChildren<engine::MeshRenderer>(), b);
    interacter.Skin = &skin;
    auto& ragdoll = rat.addComponent<RagdollController>();
    ragdoll.playerControl = &control;
    ragdoll.unitInteracter = &interacter;
    ragdoll.anim = &animator;
    ragdoll.playerRb = &body;
    ragdoll.playerCol = {&collider};
    ragdoll.ragdollVisual = &model;
    // The bones are made under the rat itself and not under the model, which the controller holds
    // separately as ragdollVisual.
    ragdollBones(rat, ragdoll, b);
    rat.addComponent<PlayerInDanger>();
    world.interacter = &interacter;
    world.ragdoll = &ragdoll;
    world.skin = &skin;
    jetpack.Player = &control;
    platform.Player = &control;
    world.control = &control;

    // The four orbit cameras around the rat, looking at a point over its back.
    engine::GameObject& look = point(rat, "CameraLookAt", {0, settings.cameras.lookHeight, 0});
    engine::GameObject& cameras = scene.createObject("PlayerCameras");
    auto& switcher = cameras.addComponent<SwitchCameraControl>();
    const auto& c = settings.cameras;
    // All four cameras share one rig, follow target and look point; only the vehicle camera has
    // its own field of view. The default one is recorded as current.
    switcher.DefaultCamera = &orbitCamera(scene, "DefaultCamera", rat, look, c, c.fieldOfView);
    switcher.WeaponCamera = &orbitCamera(scene, "WeaponCamera", rat, look, c, c.fieldOfView);
    switcher.TutorialCamera = &orbitCamera(scene, "TutorialCamera", rat, look, c, c.fieldOfView);
    switcher.VehicleCamera = &orbitCamera(scene, "VehicleCamera", rat, look, c, c.vehicleFieldOfView);
    switcher.CurrentCamera = switcher.DefaultCamera;
    decor.switchCameraControl = &switcher;
    world.cameras = &switcher;
    // The seat was added earlier but is linked only now, because it needs the control, the
    // platform and the camera switcher together.
    seat.player = &control;
    seat.rigid = &body;
    seat.platform = &platform;
    seat.cameraControl = &switcher;

    scene.createObject("CarFollowRig").addComponent<CameraFollow>();
    scene.createObject("CameraEffects").addComponent<CameraEffectControl>().SpeedEffect = &speedLines;
    engine::GameObject& guide = scene.createObject("TutorialGuidePath");
    auto& agent = guide.addComponent<engine::NavMeshAgent>();
    // The agent and its line both start disabled, so no guide path is drawn until they are
    // enabled.
    agent.setEnabled(false);
    auto& line = guide.addComponent<engine::LineRenderer>();
    line.setEnabled(false);
    auto& path = guide.addComponent<LineRendererControl>();
    path.Agent = &agent;
    path.Line = &line;

    buildControls(scene, world, settings, input);
    return world;
}

// Needs the objects to be in the scene already, since it walks the roots present at the time of
// the call; objects added later are not reached. Injection comes first. The three services after
// it are optional, and one that does not resolve is skipped without affecting the others.
void InjectPlayerWorld(framework::di::Scope& scope, engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        framework::di::InjectSceneObject(scope, scene.root(i));
    }
    std::shared_ptr<IItemOutline> outline;
    if (scope.TryResolve(outline)) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            // Passing true includes inactive objects, so an interacter that is switched off during
            // this call still gets its outline service.
            for (auto* interacter : scene.root(i).getComponentsInChildren<UnitInteracter>(true)) {
                interacter->outlineMeshMeshServices = outline;
            }
        }
    }
    // The jetpack counts its uses toward the quests when the world has a quest service.
    std::shared_ptr<QuestService> quests;
    if (scope.TryResolve(quests)) {
        // The callback holds the service weakly, so a jetpack does not keep it alive. Once the
        // service is gone, using the jetpack simply counts toward nothing.
        std::weak_ptr<QuestService> weakQuests = quests;
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            for (auto* jetpack : scene.root(i).getComponentsInChildren<PlayerJetpack>(true)) {
                jetpack->questUseJetpack = [weakQuests] {
                    if (auto q = weakQuests.lock()) {
                        q->UseJetpack();
                    }
                };
            }
        }
    }
    std::shared_ptr<framework::SignalBus> bus;
    if (scope.TryResolve(bus)) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            for (auto* area : scene.root(i).getComponentsInChildren<FreelookCameraControl>(true)) {
                // Each look area receives the same shared bus, including areas that are inactive
                // now.
                area->Init(bus);
            }
        }
    }
}

} // namespace game
