#!/usr/bin/env python3
"""Checks a built manual folder: every local link leads to a page that exists and, when it
names an anchor, to an element with that id; every picture exists and is not empty. Prints each
fault and exits with 1 when there is one."""
import html.parser
import os
import sys
import urllib.parse


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids = set()
        self.links = []
        self.pictures = []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "a" and "href" in a:
            self.links.append(a["href"])
        if tag == "img":
            self.pictures.append(a.get("src", ""))


def main(folder):
    pages = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".html"):
            p = Page()
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                p.feed(f.read())
            pages[name] = p
    faults = []
    for name, p in pages.items():
        for href in p.links:
            url = urllib.parse.urlsplit(href)
            if url.scheme or url.netloc:
                continue  # outside the manual
            target = url.path or name
            if target not in pages:
                faults.append(f"{name}: link to missing page {href}")
            elif url.fragment and url.fragment not in pages[target].ids:
                faults.append(f"{name}: link to missing anchor {href}")
        for src in p.pictures:
            path = os.path.join(folder, src)
            if not src or not os.path.isfile(path) or os.path.getsize(path) == 0:
                faults.append(f"{name}: missing picture {src}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if not pages:
        print(f"{folder}: no pages", file=sys.stderr)
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
