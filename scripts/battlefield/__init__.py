"""The battlefield generator: a small description per battlefield (fields/<Name>.py) becomes its
terrain (height map, far ring, splat map, description) and its scene JSON. Run it with
scripts/make-battlefield."""
