// The numbers that the game's rules, its drawing, its tests and the asset generator must agree
// on: the screen, where everything stands on the building site, the parallax layers, the floors
// of the building, the mixing channels, the hero's animation slots, and where the intro and the
// title menu put their pictures. A picture drawn for one
// of these places and the rule that uses it read the same number from here.
#pragma once

// The screen.
const int screenWidth = 640;
const int screenHeight = 480;
const int screenDepth = 16;

// The working day, 07:00 to 19:00, lasts three minutes of real time.
const unsigned int workingDayMs = 180000;
const int workingDayMinutes = 12 * 60;  // the game clock counts minutes since 07:00
const int roosterAlarmMinute = 270;     // 11:30: the second rooster, and a swatted one ends the break

// Parallax layers, 0 (sky, slowest) to 8 (the bushes in front, fastest).
const int sceneLayerCount = 9;
const int skyLayer = 0;
const int buildingLayer = 2;    // the building, its climbers and the crane
const int machineLayer = 4;     // the steam machine, its gun and the rooster
const int roosterLayer = machineLayer;
const int scaffoldLayer = 5;    // the walkway on top of the scaffolding
const int ladderLayer = 6;      // the four ladders up to the walkway
const int sceneMaxScroll = 2560;  // the camera value at the right end of the site
const int sunSize = 60;           // the sun's square disc over the sky

// The building: floors stand on each other from the ground floor's row up.
const int completeFloors = 10;  // a building of ten floors is finished
const int startingFloors = 3;   // floors standing at 07:00
const int buildingX = 576;      // left edge of every floor, in the building layer
const int groundFloorY = 280;   // top row of floor 0
const int floorHeight = 20;     // rows between the tops of two floors
const int craneRise = 16;       // the crane stands this far above the next floor's top
const int towerX = 590, towerY = 90;  // the finished building's picture
const int floorLadderRow = 8;   // the little ladders are drawn into a floor's picture this far down

// Ladders up to the scaffold walkway, in the ladder layer.
const int ladderCount = 4;
const int ladderX[ladderCount] = {478, 800, 1122, 1444};
const int ladderY = 340;

// The steam machine in the machine layer, and the stand where the hero mans its gun.
const int machineX = 1659, machineY = 222;
const int machineStandLeft = 1480, machineStandRight = 1530;  // exclusive

// The bus stops with its door here and its visitors step out side by side.
const int busDoorX = 960;
const int busStopX = 880;  // the left edge of the bus's picture while it stands

// Mixing channels: every kind of sound has its own, so a new sound cuts off only its own kind.
const int channelMusic = 0;
const int channelJingle = 1;
const int channelBuilding = 2;
const int channelVoice = 3;
const int channelRooster = 4;
const int channelHero = 5;
const int channelPoliceCry = 6;
const int channelImpact = 7;
const int channelLunchBell = 8;
const int channelSteam = 9;
const int channelScream = 10;
const int channelFall = 11;
const int mixingChannels = 12;

// The hero's animation slots.
const int heroStanding = 0, heroRunningRight = 1, heroRunningLeft = 2, heroSwingRight = 3,
          heroSwingLeft = 4, heroThrowRight = 5, heroThrowLeft = 6, heroGunStraight = 7,
          heroAtGun = 8, heroGunRight = 9, heroGunLeft = 10, heroIdle = 11;
const int heroAnimationCount = 12;
const int heroFrameDelay = 50;        // ms a frame while he moves
const int heroIdleFrameDelay = 400;   // ms a frame while he looks at his watch

// Where the intro and the title menu draw the generator's pictures on the screen.
const int introCardX = 217, introCardY = 72;         // the opening card, at every step
const int introLandingX = 280, introLandingY = 270;  // the plunger landing on the card, once
const int introWobbleX = 295, introWobbleY = 285;    // the plunger wobbling in the card afterwards
const int titleSignCount = 3;                        // the lit difficulty signs, top to bottom
const int titleSignX[titleSignCount] = {15, 14, 14}, titleSignY[titleSignCount] = {17, 49, 81};
const int playerNameX = 474, playerNameY = 203;      // the name typed on the title's plate
