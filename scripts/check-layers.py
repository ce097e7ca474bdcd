#!/usr/bin/env python3
"""Fails when a file of the game includes a header of a layer above its own.

The layers and their order come from layers.txt at the top of the tree. A file belongs to the
layer whose top-level folder holds it, at any depth (platform/web/x.cpp to platform). Includes
written as "folder/file.h" from the top of the tree are checked; a header outside every layer
(the asset generator, the tools, the tests) counts as above them all. The libraries beneath every
layer (the browser's SDL 1.2 in websdl/) include no header from the top of the tree at all.
Usage: check-layers.py [TREE]   (default: the tree this script lives in)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_ENDINGS = {".cpp", ".h"}
BENEATH_THE_LAYERS = ("websdl",)


def read_layers(tree):
    layers = []
    for line in (tree / "layers.txt").read_text().splitlines():
        fields = line.split()
        if fields and not fields[0].startswith("#"):
            layers.append((fields[0], fields[1].rstrip("/")))
    return layers


def layer_of(path, layers):
    """Index of the layer holding path (a path relative to the tree), or None."""
    for index, (_, layer_folder) in enumerate(layers):
        if path.parts[0] == layer_folder:
            return index
    return None


def upward_includes(tree):
    layers = read_layers(tree)
    above_all = len(layers)
    for _, folder in layers:
        for source in sorted((tree / folder).rglob("*")):
            if source.suffix not in SOURCE_ENDINGS:
                continue
            relative = source.relative_to(tree)
            own = layer_of(relative, layers)
            for header in INCLUDE.findall(source.read_text(errors="replace")):
                if not (tree / header).exists():
                    continue  # a header of a library, or one beside the file
                target = layer_of(pathlib.PurePosixPath(header), layers)
                target = above_all if target is None else target
                if target > own:
                    target_name = layers[target][0] if target < above_all else "outside the layers"
                    yield f"{relative}: includes {header} ({target_name}) from layer {layers[own][0]}"


def includes_from_beneath(tree):
    for folder in BENEATH_THE_LAYERS:
        for source in sorted((tree / folder).rglob("*")):
            if source.suffix not in SOURCE_ENDINGS:
                continue
            for header in INCLUDE.findall(source.read_text(errors="replace")):
                if (tree / header).exists():
                    yield f"{source.relative_to(tree)}: includes {header} from beneath the layers"


def main():
    tree = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    problems = list(upward_includes(tree.resolve())) + list(includes_from_beneath(tree.resolve()))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) reach a layer above their own (order: layers.txt)")
        return 1
    print("every include points to its own layer or one below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
