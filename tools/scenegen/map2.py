"""Layout recipe of the second map ("india_new"): the tuk-tuk factory.

Plain numbers and names only; tools/scenegen/map2gen.py turns them into the scene, the tuk-tuk body
template and the station clips. Same units as map1.py: 1 = one metre, Y up, the line runs in rows
along X, stacked towards -Z.
"""

SCENE = "india_new"

# Flat colours of this map, written to content/Materials/India/<name>.mat.json.
MATERIALS = {
    "Ground": (0.62, 0.50, 0.34), "Floor": (0.78, 0.70, 0.58), "FloorDark": (0.60, 0.52, 0.42),
    "Wall": (0.92, 0.80, 0.60), "Belt": (0.22, 0.20, 0.18), "BeltEdge": (0.10, 0.60, 0.35),
    "Steel": (0.58, 0.58, 0.60), "SteelDark": (0.32, 0.30, 0.30), "Asphalt": (0.28, 0.26, 0.25),
    "Paint": (0.98, 0.96, 0.90), "Tree": (0.25, 0.55, 0.22), "Trunk": (0.45, 0.30, 0.18),
    "Wood": (0.66, 0.45, 0.25), "Rug": (0.80, 0.25, 0.20), "Cushion": (0.95, 0.65, 0.10),
    "Crate": (0.75, 0.55, 0.30), "PadMark": (1.00, 0.60, 0.10), "Awning": (0.95, 0.45, 0.10),
    "Marigold": (1.00, 0.70, 0.05), "TruckCab": (0.85, 0.30, 0.15), "TruckBox": (0.95, 0.85, 0.55),
    "Tyre": (0.08, 0.08, 0.09), "Chassis": (0.25, 0.25, 0.28), "Shell": (0.15, 0.55, 0.25),
    "Canopy": (0.98, 0.80, 0.10), "Seat": (0.45, 0.20, 0.15), "Glass": (0.60, 0.82, 0.95),
    "Chrome": (0.88, 0.88, 0.90), "Lamp": (1.00, 0.95, 0.60), "Green": (0.20, 0.75, 0.35),
    "Sign": (0.10, 0.45, 0.60),
}
STATION_MATERIAL = "Materials/Station{k}"

# --- the tuk-tuk line ------------------------------------------------------------------------------
# Row k (1..9) holds station k's four slots; odd rows run +X, even rows -X. Each row has two path
# points (its corners); one lead-in point before row 1 and three after row 9 make 22 points.
LINE = {
    "rows": 9,
    "first_row_z": 40.0,
    "row_spacing": 9.0,
    "left_x": -30.0,
    "right_x": 6.0,
    "slot_x": [-22.0, -14.0, -6.0, 2.0],
    "belt_y": 1.0,
    "belt_width": 2.4,
    "lead_in": [(-30.0, 45.0)],
    "lead_out": [(14.0, -32.0), (22.0, -32.0), (30.0, -32.0)],
}
CLIP_LENGTH = 1.5
PAUSE_AT = 0.5

# --- buildable kinds (roots in the scene set-up's field order) -----------------------------------------
# root, count, origin (x, z), step (dx, dz), per row, shape
KINDS = [
    ("ParkAreaTree",         4, (-78.0, 46.0), (0.0, -8.0),  1, "trees"),
    ("ParkAreaParking",      4, (-70.0, 46.0), (0.0, -8.0),  1, "parking"),
    ("EntranceProps",        5, (-40.0, 42.0), (0.0, -6.0),  1, "stall"),
    ("IndiaLoungeFirst",     5, (20.0, 42.0),  (3.0, 0.0),   5, "cushion"),
    ("IndiaLoungeSecond",    5, (20.0, 28.0),  (3.0, 0.0),   5, "cushion"),
    ("IndiaLoungeThird",     5, (20.0, 14.0),  (3.0, 0.0),   5, "cushion"),
    ("IndiaLoungeFourth",    5, (20.0, 0.0),   (3.0, 0.0),   5, "cushion"),
    ("IndiaFirstLoungePlus",  5, (20.0, 42.0), (3.0, 0.0),   5, "plus"),
    ("IndiaSecondLoungePlus", 5, (20.0, 28.0), (3.0, 0.0),   5, "plus"),
    ("IndiaThirdLoungePlus",  5, (20.0, 14.0), (3.0, 0.0),   5, "plus"),
    ("IndiaFourthLoungePlus", 5, (20.0, 0.0),  (3.0, 0.0),   5, "plus"),
]
MAX_LOUNGE_BOXES = 5

# Rooms: name, centre (x, z), size (x, z), floor material, sign colour.
ROOMS = [
    ("Room_Lounge1", (26.0, 42.0), (18.0, 8.0), "Rug", "Awning"),
    ("Room_Lounge2", (26.0, 28.0), (18.0, 8.0), "Rug", "Awning"),
    ("Room_Lounge3", (26.0, 14.0), (18.0, 8.0), "Rug", "Awning"),
    ("Room_Lounge4", (26.0, 0.0), (18.0, 8.0), "Rug", "Awning"),
]

GROUND = [
    ("Ground", (-20.0, 6.0), (200.0, 130.0), "Ground"),
    ("FactoryFloor", (-12.0, 4.0), (50.0, 90.0), "Floor"),
    ("CarPark", (-70.0, 24.0), (30.0, 60.0), "Asphalt"),
    ("Road", (-30.0, 60.0), (160.0, 8.0), "Asphalt"),
    ("ShippingYard", (24.0, -36.0), (30.0, 10.0), "Asphalt"),
]

# --- the route network -------------------------------------------------------------------------------
# Ten levels of six spaces: every level the car-park screen sells opens a row.
CAR_PARK = {"levels": 10, "spaces": 6, "origin": (-78.0, 50.0), "space_dx": 2.6, "row_dz": -6.0, "workers_per_car": 2}
CAR_SPAWNER = (-96.0, 60.0)
CAR_EXIT = (-96.0, 62.0)
CAR_SPAWN_TIME = 8.0
ENTRANCE_QUEUE = {"places": 20, "interval": 1.0, "head_dx": 2.0, "limit": 5, "work_time": 2.0}  # the top entrance levels let 20 queue
STATION_QUEUE = {"work_dz": -2.2, "places": 4, "interval": 1.2, "limit": 3}
STATION_WAIT = 30.0
FACTORY_VISITS = 3
LOUNGE_TIME = 6.0
ROOM_QUEUE = {"places": 10, "interval": 1.0, "limit": 5}  # lounge rows sell up to 10 places
# Gates for workers leaving the factory (on the road, and below the last station's row), and a
# separate set by the entrances for those the full entrance lines turn away (see the first map).
EXITS = ([(40.0 + 2.0 * i, z) for z in (58.0, 62.0) for i in range(6)] +
         [(-34.0 + 2.0 * i, z) for z in (-46.0, -49.0) for i in range(12)])
TURNED_AWAY_EXITS = [(-48.0 - 2.0 * i, z) for z in (58.0, 62.0) for i in range(8)]
WALK_IN_SPAWNER = (-44.0, 60.0)
WALK_IN_TIME = 12.0
TEMP_WORKER_SPAWNER = (-20.0, 60.0)
VIP_WAIT_POINT = (10.0, 48.0)
TRUCK_POS = (-30.0, 0.0, 52.0)
HELICOPTER_POS = (44.0, 0.0, 48.0)
COPTER_POS = (0.0, 30.0, 120.0)
COPTER_ROT = (0.0, -90.0, 20.0)

# Workers of this map: "Prefabs/AI/indiarw<n>" (shirt, trousers).
PEOPLE = {
    "indiarw": [((0.95, 0.55, 0.10), (0.95, 0.92, 0.85)), ((0.15, 0.55, 0.35), (0.95, 0.92, 0.85)),
                ((0.85, 0.20, 0.40), (0.30, 0.25, 0.20))],
}
AGENT_VISITS = {"indiarw": [("Factory", FACTORY_VISITS)]}

CAMERA = {
    "pitch": 40.0, "yaw": -30.0, "size": 26.0, "zoom": (16.0, 50.0), "max_extand": -50.0, "jump_speed": 0.8,
    "height": 160.0, "look_at": (-16.0, 38.0),
    "bounds_x": (-90.0, 50.0),
    "bounds_z": [(10.0, 70.0), (0.0, 70.0), (-12.0, 70.0), (-26.0, 70.0), (-42.0, 70.0)],
}
