"""Checks where the game's picture lies on a screenshot of the whole 1920x1080 screen.

--window WxH    the picture fills a window of that size at the screen's top left corner
--place X,Y,WxH the picture fills that rectangle, and everything around it is black
--block N       every NxN block of the picture, from its corner, is one colour
"""
import argparse
import subprocess
import sys


def load(path):
    out = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    width, height = 1920, 1080
    assert len(out) == width * height * 3, "the screenshot is not 1920x1080"
    return out, width


def pixel(data, width, x, y):
    i = (y * width + x) * 3
    return data[i:i + 3]


def size(text):
    w, h = text.split("x")
    return int(w), int(h)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("shot")
    parser.add_argument("--window")
    parser.add_argument("--place")
    parser.add_argument("--block", type=int)
    args = parser.parse_args()
    data, width = load(args.shot)
    if args.window:
        x, y = 0, 0
        w, h = size(args.window)
    else:
        corner, extent = args.place.rsplit(",", 1)
        x, y = (int(v) for v in corner.split(","))
        w, h = size(extent)
    black = bytes(3)
    problems = []
    if args.place:
        # Black all around, and the picture reaching every edge of its place.
        for yy in range(0, 1080, 3):
            for xx in range(1920):
                inside = x <= xx < x + w and y <= yy < y + h
                if not inside and pixel(data, width, xx, yy) != black:
                    problems.append(f"not black at {xx},{yy}")
                    break
            if problems:
                break
        edges = {"left": [(x, yy) for yy in range(y, y + h)], "right": [(x + w - 1, yy) for yy in range(y, y + h)],
                 "top": [(xx, y) for xx in range(x, x + w)], "bottom": [(xx, y + h - 1) for xx in range(x, x + w)]}
        for name, points in edges.items():
            if all(pixel(data, width, px, py) == black for px, py in points):
                problems.append(f"the picture does not reach its {name} edge")
    if args.block:
        n = args.block
        for by in range(y, y + h, n):
            for bx in range(x, x + w, n):
                first = pixel(data, width, bx, by)
                if any(pixel(data, width, bx + i, by + j) != first for j in range(n) for i in range(n)):
                    problems.append(f"the {n}x{n} block at {bx},{by} is not one colour")
                    break
            if problems:
                break
    for problem in problems:
        print(f"{args.shot}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
