"""One description per battlefield, each a module with a FIELD dictionary (see DevPolygon.py for
every key). ORDER lists the battlefields the generator builds."""
ORDER = ["DevPolygon", "Mission1", "LearningCenter", "Mission2", "Mission3", "Mission4",
         "Mission5"]
