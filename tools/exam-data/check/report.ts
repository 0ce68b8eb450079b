/** Takes one fault: the path of the field it concerns and what is wrong with it. */
export type Report = (path: string, message: string) => void;
