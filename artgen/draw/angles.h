// The one circle constant that every drawing and every oscillator of the generator turns by.
#pragma once

const double pi = 3.14159265358979323846;
