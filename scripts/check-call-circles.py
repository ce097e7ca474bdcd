#!/usr/bin/env python3
"""Lists circles of calls between the game's source files, read from a build's object files.

A file calls another when its object file uses a symbol the other one defines (nm). Files that
call each other, directly or round a longer circle, are reported with the circle's members;
the exit code is 1 when there is one. Circles are looked for among the files of the layers
(layers.txt) and of the asset generator, with the generator's folders also taken as wholes
(artgen/sound calling artgen/voice and back is a circle even when no two files close it).
Usage: check-call-circles.py BUILD_DIR [SOURCE_TREE]
"""
import collections
import pathlib
import subprocess
import sys

# A class's type information is read by the sanitizers' checks of virtual calls, not called.
TYPE_INFO = ("_ZTI", "_ZTS")
LIBRARY_DIRS = ("CMakeFiles/{}.dir", "artgen/CMakeFiles/artgencore.dir", "artgen/CMakeFiles/artgenfamilies.dir")


def layer_libraries(tree):
    for line in (tree / "layers.txt").read_text().splitlines():
        fields = line.split()
        if fields and not fields[0].startswith("#"):
            yield fields[0]


def object_files(build, tree):
    """(source path relative to the tree, object file) for every object of the game and generator."""
    folders = [LIBRARY_DIRS[0].format(name) for name in layer_libraries(tree)] + list(LIBRARY_DIRS[1:])
    for folder in folders:
        root = build / folder
        for obj in sorted(root.rglob("*.o")):
            source = obj.relative_to(root).as_posix()[: -len(".o")]
            if folder.startswith("artgen/"):
                source = "artgen/" + source
            yield source, obj


def symbols(obj):
    out = subprocess.run(["nm", "--format=posix", str(obj)], check=True, capture_output=True, text=True).stdout
    defined, used = set(), set()
    for line in out.splitlines():
        fields = line.split()
        if len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        if kind == "U" and not name.startswith(TYPE_INFO):
            used.add(name)
        elif kind in "TDBRVW":
            defined.add(name)
    return defined, used


def call_graph(pairs):
    definers = {}
    uses = {}
    for source, obj in pairs:
        defined, used = symbols(obj)
        uses[source] = used
        for name in defined:
            definers.setdefault(name, source)
    graph = collections.defaultdict(set)
    for source, used in uses.items():
        graph[source]  # every file is a node
        for name in used:
            target = definers.get(name)
            if target and target != source:
                graph[source].add(target)
    return graph


def circles(graph):
    """The strongly connected parts of more than one node (Tarjan, iteratively)."""
    index, low, on_stack, stack, found, counter = {}, {}, set(), [], [], [0]
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter[0]; counter[0] += 1
        stack.append(root); on_stack.add(root)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter[0]; counter[0] += 1
                    stack.append(child); on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop(); on_stack.discard(member); part.append(member)
                    if member == node:
                        break
                if len(part) > 1:
                    found.append(sorted(part))
    return found


def folder_graph(graph):
    """The generator's folders as wholes: one folder calls another when one of its files does."""
    folders = collections.defaultdict(set)
    for source, targets in graph.items():
        if not source.startswith("artgen/"):
            continue
        here = str(pathlib.PurePosixPath(source).parent)
        folders[here]
        for target in targets:
            there = str(pathlib.PurePosixPath(target).parent)
            if target.startswith("artgen/") and there != here:
                folders[here].add(there)
    return folders


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    tree = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else pathlib.Path(__file__).parent.parent).resolve()
    graph = call_graph(object_files(build, tree))
    if not graph:
        print(f"no object files of the game found under {build}")
        return 1
    problems = [("files", part) for part in circles(graph)]
    problems += [("folders", part) for part in circles(folder_graph(graph))]
    for kind, part in problems:
        print(f"these {kind} call each other round a circle: {' '.join(part)}")
    if problems:
        return 1
    print(f"no circles of calls among {len(graph)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
